// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commands/command_bars.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QToolButton>

#include "app/auto_save.h"
#include "commands/command_ids.h"
#include "commands/command_definitions.h"
#include "app/settings_profile.h"
#include "ui/commands/accelerator_filter.h"
#include "ui/commands/command_actions.h"
#include "ui/commands/command_menus.h"
#include "ui/commands/command_toolbar.h"
#include "ui/commands/customize_dialog.h"
#include "ui/window/main_area.h"
#include "ui/window/window_host.h"
#include "ui/window/message_pump.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/qt_text.h"
#include "ui/window/status_bar.h"
#include "ui/table/table_font.h"
#include "ui/table/table_header.h"
#include "ui/table/work_table_view.h"

namespace wayloom {

CommandBars::CommandBars(WindowHost& window, SettingsProfile* profile, DialogScript* script)
    : QObject(&window.widget()), window_(window), widget_(window.widget()), profile_(profile), script_(script) {
    CommandSession& session = window_.session();
    actions_ = new CommandActions(session, window_.registry(), this);
    actions_->run = [this](int command) { window_.runCommand(command); };
    menus_ = new CommandMenus(session, *actions_, window_.statusPanes(), window_.widget());
    menus_->context = [this] { return window_.env().context(); };
    menus_->commitEdit = [this] { return window_.env().cellEditor->commit(); };
    menus_->menuBar()->setVisible(session.document.options[Option::ShowMenuBar]);
    toolbar_ = new CommandToolbar(session, *actions_);
    readSettings();
    buildToolbar();
    wireWindow();
    window_.widget().installEventFilter(this);
    registerCommands();
    menus_->rebuildRecentItems();
}

CommandBars::~CommandBars() = default;

void CommandBars::readSettings() {
    ToolbarColours colours;
    ToolbarButtons buttons = DefaultToolbarButtons();
    if (profile_) {
        colours = ReadToolbarColours(*profile_);
        if (std::optional<ToolbarButtons> stored = ReadToolbarButtons(*profile_)) buttons = std::move(*stored);
        font_ = ReadFontSettings(*profile_);
    }
    toolbar_->setColour(colours.toolbar, colours.chosen);
    customColours_ = colours.custom;
    toolbar_->setButtons(buttons);
    // Without a face name the table keeps the font it has, in black.
    const QFont font = FontFromSettings(font_, window_.tableView().font());
    if (font_.name.empty()) StoreFont(font_, font, 0);
    setTableFont(font, font_.colour);
    if (font_.usePicture && IsExistingFile(font_.picture)) setBackgroundPicture(ToQString(font_.picture));
}

void CommandBars::writeSettings(SettingsProfile& profile) {
    font_.usePicture = window_.tableView().showsBackgroundPicture();
    WriteFontSettings(profile, font_);
}

void CommandBars::buildToolbar() {
    CommandSession& session = window_.session();
    toolbar_->setLarge(session.document.options[Option::LargeToolbar]);
    toolbar_->setWrapping(session.document.options[Option::WrapToolbar]);
    toolbar_->setSpacing(session.document.options.toolbarSpacing);
    toolbar_->beforeClick = [this] {
        window_.updateCommandStates();
        return window_.env().cellEditor->commit();
    };
    toolbar_->showHelp = [this](int command) {
        if (window_.env().cellEditor->isOpen()) return;
        if (const CommandDefinition* texts = FindCommandText(command)) {
            window_.statusPanes().showHint(ToQString(texts->help), window_.session().document.statusResetPending());
            window_.session().document.clearStatusReset();
        }
    };
    toolbar_->helpHidden = [this] { window_.statusPanes().endHint(); };
    connect(toolbar_, &CommandToolbar::popupRequested, this, &CommandBars::popupToolbar);
    connect(toolbar_, &CommandToolbar::layoutChanged, this, [this] { window_.area().layoutChildren(true); });
    toolbar_->setVisible(session.document.options[Option::ShowToolbar]);
    window_.area().setToolbar(toolbar_);
}

void CommandBars::wireWindow() {
    connect(&window_.windowSignals(), &WindowSignals::recentFilesChanged, menus_, &CommandMenus::rebuildRecentItems);
    connect(&window_.windowSignals(), &WindowSignals::writingSettings, this, &CommandBars::writeSettings);
    connect(&window_.tableView(), &WorkTableView::popupRequested, this,
            [this](const QPoint& at) { menus_->popup(MenuId::ListViewPopup, at); });
    connect(&window_.header(), &TableHeader::popupRequested, this,
            [this](const QPoint& at) { menus_->popup(MenuId::HeaderPopup, at); });

    accelerators_ = new AcceleratorFilter(window_.widget());
    accelerators_->accepting = [this] {
        return !window_.env().cellEditor->isOpen() && !window_.messagePump().pumping();
    };
    accelerators_->enabled = [this](int command) { return keyMayRun(command); };
    accelerators_->run = [this](int command) { window_.runCommand(command); };
    accelerators_->mapPane = [this] { return window_.area().mapPane(); };
}

void CommandBars::registerCommands() {
    CommandRegistry& registry = window_.registry();
    for (const CommandId view : {CommandId::ShowMenuBar, CommandId::ShowToolbar, CommandId::LargeToolbar,
                                 CommandId::WrapToolbar, CommandId::ShowStatusBar})
        registry.setRun(view, [this, view](CommandEnv&, int) { toggleView(view); });
    const std::pair<CommandId, void (CommandBars::*)()> commands[] = {
        {CommandId::CustomizeToolbar, &CommandBars::runCustomize},
        {CommandId::Options, &CommandBars::runOptions},
        {CommandId::ToolbarColour, &CommandBars::runToolbarColour},
        {CommandId::TableFont, &CommandBars::runTableFont},
        {CommandId::BackgroundPicture, &CommandBars::runBackgroundPicture},
        {CommandId::About, &CommandBars::runAbout},
        {CommandId::ContextMenuKey, &CommandBars::contextMenuKey},
    };
    for (const auto& [command, method] : commands)
        registry.setRun(command, [this, method = method](CommandEnv&, int) { (this->*method)(); });
    for (const CommandId help : {CommandId::HelpTomTom, CommandId::HelpForum, CommandId::HelpProduct, CommandId::HelpMail})
        registry.setRun(help, [this, help](CommandEnv&, int) { runHelp(ToInt(help)); });
}

// ShowMenuBar to WrapToolbar and ShowStatusBar: the option flips and the window follows.
void CommandBars::toggleView(CommandId command) {
    Options& options = window_.session().document.options;
    const auto flip = [&options](Option option) {
        options.set(option, !options[option]);
        return options[option];
    };
    switch (command) {
    case CommandId::ShowMenuBar: menus_->menuBar()->setVisible(flip(Option::ShowMenuBar)); return;
    case CommandId::ShowToolbar: toolbar_->setVisible(flip(Option::ShowToolbar)); break;
    case CommandId::LargeToolbar: toolbar_->setLarge(flip(Option::LargeToolbar)); break;
    case CommandId::WrapToolbar: toolbar_->setWrapping(flip(Option::WrapToolbar)); break;
    case CommandId::ShowStatusBar: window_.statusPanes().setVisible(flip(Option::ShowStatusBar)); break;
    default: return;
    }
    window_.area().layoutChildren(true);
}

void CommandBars::runOptions() {
    CommandSession& session = window_.session();
    ModalCommand modal(session, CommandId::Options);
    const Options before = session.document.options;
    std::optional<Options> after;
    if (askOptions) {
        after = askOptions(before);
    } else {
        OptionsDialog dialog(before, window_.ui(), before[Option::FadeWindow], &window_.widget());
        if (RunDialog(dialog, OptionsDialog::TemplateId, script_) == QDialog::Accepted) after = dialog.options();
    }
    if (!after) return;
    applyOptions(before, *after);
    // Written at once, so that a crash does not lose them. The toggles applyOptions posts reach the
    // session's options only later, so the dialog's own are written.
    if (profile_) WriteSettings(*profile_, *after, session.document.adjacentDistance, session.recentFiles);
}

void CommandBars::applyOptions(Options before, const Options& after) {
    CommandSession& session = window_.session();
    Options& options = session.document.options;
    options = after;
    const auto changed = [&](Option option) { return before[option] != after[option]; };
    // These take the path of their menu command: back to the old value, then the toggle.
    const std::pair<Option, CommandId> toggles[] = {
        {Option::ShowMenuBar, CommandId::ShowMenuBar},   {Option::ShowToolbar, CommandId::ShowToolbar},
        {Option::LargeToolbar, CommandId::LargeToolbar}, {Option::WrapToolbar, CommandId::WrapToolbar},
        {Option::LngFirst, CommandId::LngFirst},         {Option::DmsFormat, CommandId::DmsFormat},
        {Option::CompassDirection, CommandId::CompassDirection}, {Option::ShowDistance, CommandId::ShowDistance},
        {Option::MetricUnit, CommandId::MetricUnit},     {Option::ShowStatusBar, CommandId::ShowStatusBar},
    };
    for (const auto& [option, command] : toggles) {
        if (!changed(option)) continue;
        options.set(option, before[option]);
        window_.postCommand(command);
    }
    if (after[Option::AutoColumn] && !before[Option::AutoColumn]) window_.postCommand(CommandId::FitColumns);
    if (changed(Option::RecentFile) || before.fileCount != after.fileCount) cutRecentList();
    if (changed(Option::ShadeTable)) window_.tableView().viewport()->update();
    if (changed(Option::BackupFile) || before.backupInterval != after.backupInterval) window_.restartAutoSaveTimer();
    if (window_.area().mapPaneShown()) {
        if (before.mapLanguage != after.mapLanguage) window_.postCommand(CommandId::GoogleMaps);
        // Page commands 12-17: each option on (even) or off (odd).
        const std::pair<Option, int> pageOptions[] = {
            {Option::GoogleMapsCookie, 12}, {Option::GoogleMapsName, 14}, {Option::GoogleMapsRoute, 16}};
        for (const auto& [option, on] : pageOptions)
            if (changed(option)) session.document.mapPage()->sendCommand(after[option] ? on : on + 1);
    }
}

// The list follows "Recent File" and "File Count" at once: cut to the count, or emptied.
void CommandBars::cutRecentList() {
    CommandSession& session = window_.session();
    RecentFiles& list = session.recentFiles;
    if (!session.document.options[Option::RecentFile]) list.clear();
    else if (static_cast<int>(list.size()) > session.document.options.fileCount)
        list.resize(static_cast<std::size_t>(session.document.options.fileCount));
    menus_->rebuildRecentItems();
}

void CommandBars::runCustomize() {
    CommandSession& session = window_.session();
    ModalCommand modal(session, CommandId::CustomizeToolbar);
    CustomizeDialog dialog(*toolbar_, session.document.options[Option::FadeWindow], &window_.widget());
    dialog.buttonsChanged = [this](const ToolbarButtons& buttons) {
        if (profile_) WriteToolbarButtons(*profile_, buttons);
        window_.area().layoutChildren(true);
    };
    dialog.buttonsReset = [this] {
        if (profile_) DeleteToolbarButtons(*profile_);
        window_.area().layoutChildren(true);
    };
    dialog.hasStoredButtons = [this] { return profile_ && profile_->hasKey("Options", "Toolbar Button"); };
    dialog.spacingChanged = [this](int spacing) {
        window_.session().document.options.toolbarSpacing = spacing;
        window_.area().layoutChildren(true);
    };
    dialog.exec();
}

void CommandBars::popupToolbar(const QPoint& globalPos, bool chevron) {
    const std::vector<int> hidden = toolbar_->cutOffEntries();
    if (!chevron || hidden.empty()) {
        menus_->popup(MenuId::ToolbarPopup, globalPos);
        return;
    }
    // The cut-off buttons with their menu texts; runs of separators become one.
    CommandSession& session = window_.session();
    QMenu menu;
    bool separatorDue = false;
    for (const int entry : hidden) {
        const CommandEntry* button = session.commands.entryForImage(toolbar_->buttons()[static_cast<std::size_t>(entry)]);
        if (!button) {
            separatorDue = !menu.isEmpty();
            continue;
        }
        if (separatorDue) menu.addSeparator();
        separatorDue = false;
        const int command = button->command;
        QAction* item = menu.addAction(actions_->action(command)->icon(),
                                       ToQString(PlainMenuText(FindCommandText(command)->menu)));
        item->setEnabled(session.commands.isEnabled(command));
        connect(item, &QAction::triggered, this, [this, command] { window_.postCommand(command); });
    }
    menu.exec(globalPos);
}

// ContextMenuKey, the Applications key: a right click where the pointer is, over the table, header or toolbar.
void CommandBars::contextMenuKey() {
    const QPoint at = QCursor::pos();
    QWidget* under = QApplication::widgetAt(at);
    if (!under) return;
    WorkTableView& view = window_.tableView();
    TableHeader& header = window_.header();
    if (under == view.viewport() || view.isAncestorOf(under)) {
        WorkTable& table = window_.session().document.table;
        const int row = view.rowAt(view.viewport()->mapFromGlobal(at).y());
        if (row >= 0 && !table.isSelected(row)) {
            table.selectAll(false);
            table.setSelected(row, true);
            table.setFocused(row, true);
            view.syncSelectionFromCore();
        }
        menus_->popup(MenuId::ListViewPopup, at);
    } else if (under == &header || header.isAncestorOf(under)) {
        window_.session().document.currentColumn = header.columnAt(header.mapFromGlobal(at).x());
        menus_->popup(MenuId::HeaderPopup, at);
    } else if (under == toolbar_ || toolbar_->isAncestorOf(under)) {
        popupToolbar(at, toolbar_->inChevronZone(toolbar_->mapFromGlobal(at)));
    }
}

// A key runs its command only when the command's menu item would be enabled now.
bool CommandBars::keyMayRun(int command) {
    window_.updateCommandStates();
    return MenuItemState(command, window_.session(), window_.env().context(), &window_.registry()).enabled;
}

}  // namespace wayloom
