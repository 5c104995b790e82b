// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/menu_layout.h"

namespace wayloom {

namespace {

using C = CommandId;
constexpr CommandId S = MenuSeparator;

constexpr CommandId FileItems[] = {C::New,    C::Open,          C::OpenFavorites, C::Save,
                                   C::SaveAs, S,                C::Import,        C::ImportRouteOrTrack,
                                   C::Export, C::SplitIntoLegs, C::SaveToDevice,  S,
                                   C::ConvertFormats, S,        C::Exit};
constexpr CommandId ItnItems[] = {C::Undo, C::Redo, S, C::Add, C::Insert, C::CombineColumns, C::Edit, C::Delete, C::DeleteColumns, S, C::Cut, C::Copy, C::Paste, S,
                            C::CopyCoordinates, C::PasteCoordinates, S, C::LookUpAddresses, S, C::Find, C::FindNext, C::Replace, C::ReplaceNext, S, C::CorrectCoordinates, S, C::CheckItns, S,
                            C::AddFavorite, C::AddPois, S, C::SelectAll, C::InvertSelection};
constexpr CommandId PlanItems[] = {C::MarkDestinations, C::MarkWaypoints, S, C::MarkToVisit, C::MarkVisited, S, C::AutoRoute, C::TripSheet, S, C::MoveUp, C::MoveDown, S, C::Reverse, S,
                             C::ChooseBase, C::MyBase, S, C::SortAscending, C::SortDescending, S, C::GoogleMaps, C::GoogleEarth};
constexpr CommandId ToolsItems[] = {C::QuickGpsFix, S, C::ShowMenuBar, S, C::ShowToolbar, C::LargeToolbar, C::WrapToolbar, C::ToolbarColour, C::CustomizeToolbar, S, C::TableFont, C::BackgroundPicture, S, C::ShowStatusBar, S, C::Options};
constexpr CommandId HelpItems[] = {C::HelpTomTom, C::HelpForum, C::HelpProduct, C::HelpMail, C::About};
constexpr CommandId ToolbarPopupItems[] = {C::LargeToolbar, C::WrapToolbar, S, C::ToolbarColour, S, C::CustomizeToolbar};
constexpr CommandId HeaderPopupItems[] = {C::LngFirst, C::DmsFormat, C::CompassDirection, S, C::FitColumns, S, C::DeleteColumn, C::DeleteAddresses, S, C::ShowDistance, C::MetricUnit, S,
                                    C::AdjacentDistance, C::BaseDistance, S, C::SortColumnAscending, C::SortColumnDescending};
constexpr CommandId ListViewPopupItems[] = {C::Add, C::Insert, C::CombineColumns, C::Delete, C::DeleteColumns, S, C::Cut, C::Copy, C::Paste, S, C::CopyCoordinates, C::PasteCoordinates, S,
                                      C::LookUpAddresses, S, C::AddFavorite, C::AddPois, S, C::MarkDestinations, C::MarkWaypoints, S, C::MarkToVisit, C::MarkVisited, S, C::MoveUp, C::MoveDown, S,
                                      C::ChooseBase, S, C::GoogleMaps, C::GoogleEarth, S, C::Export};

}  // namespace

std::span<const CommandId> MenuItems(MenuId menu) {
    switch (menu) {
    case MenuId::File: return FileItems;
    case MenuId::Itn: return ItnItems;
    case MenuId::Plan: return PlanItems;
    case MenuId::Tools: return ToolsItems;
    case MenuId::Help: return HelpItems;
    case MenuId::ToolbarPopup: return ToolbarPopupItems;
    case MenuId::HeaderPopup: return HeaderPopupItems;
    case MenuId::ListViewPopup: return ListViewPopupItems;
    }
    return {};
}

TextId MenuTitle(MenuId menu) {
    constexpr TextId titles[] = {TextId::MenuFile, TextId::MenuItn, TextId::MenuPlan, TextId::MenuTools,
                                 TextId::MenuHelp};
    return titles[static_cast<int>(menu) % MenuBarCount];
}

TextId MenuHelp(MenuId menu) {
    constexpr TextId helps[] = {TextId::MenuFileHelp, TextId::MenuItnHelp, TextId::MenuPlanHelp,
                                TextId::MenuToolsHelp, TextId::MenuHelpHelp};
    return helps[static_cast<int>(menu) % MenuBarCount];
}

std::optional<TextId> ToolbarPopupText(CommandId command) {
    switch (command) {
    case CommandId::LargeToolbar: return TextId::PopupLargeIcons;
    case CommandId::WrapToolbar: return TextId::PopupWrapToolbar;
    case CommandId::ToolbarColour: return TextId::PopupToolbarColour;
    case CommandId::CustomizeToolbar: return TextId::PopupCustomize;
    default: return std::nullopt;
    }
}

}  // namespace wayloom
