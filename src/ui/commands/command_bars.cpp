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
    actions_->showIconsOn(toolbar_->bandColour());
    wireWindow();
    window_.widget().installEventFilter(this);
    registerCommands();
    window_.env().optionsDialog = this;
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
    connect(&window_.windowSignals(), &WindowSignals::optionsChanged, this, &CommandBars::followOptions);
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
    const std::pair<CommandId, void (CommandBars::*)()> commands[] = {
        {CommandId::CustomizeToolbar, &CommandBars::runCustomize},
        {CommandId::ToolbarColour, &CommandBars::runToolbarColour},
        {CommandId::TableFont, &CommandBars::runTableFont},
        {CommandId::BackgroundPicture, &CommandBars::runBackgroundPicture},
        {CommandId::About, &CommandBars::runAbout},
        {CommandId::ContextMenuKey, &CommandBars::contextMenuKey},
    };
    for (const auto& [command, method] : commands)
        registry.setRun(command, [this, method = method](CommandEnv&, int) { (this->*method)(); });
}

std::optional<Options> CommandBars::askOptions(const Options& current) {
    if (playOptions) return playOptions(current);
    OptionsDialog dialog(current, window_.ui(), current[Option::FadeWindow], &window_.widget());
    if (RunDialog(dialog, OptionsDialog::TemplateId, script_) != QDialog::Accepted) return std::nullopt;
    return dialog.options();
}

// The bars follow their options; the map pane, when shown, its language and page options.
void CommandBars::followOptions(const Options& before) {
    const Options& options = window_.session().document.options;
    menus_->menuBar()->setVisible(options[Option::ShowMenuBar]);
    toolbar_->setVisible(options[Option::ShowToolbar]);
    if (toolbar_->large() != options[Option::LargeToolbar]) toolbar_->setLarge(options[Option::LargeToolbar]);
    if (toolbar_->wrapping() != options[Option::WrapToolbar]) toolbar_->setWrapping(options[Option::WrapToolbar]);
    if (!window_.area().mapPaneShown()) return;
    if (before.mapLanguage != options.mapLanguage) window_.postCommand(CommandId::GoogleMaps);
    // Page commands 12-17: each option on (even) or off (odd).
    const std::pair<Option, int> pageOptions[] = {
        {Option::GoogleMapsCookie, 12}, {Option::GoogleMapsName, 14}, {Option::GoogleMapsRoute, 16}};
    for (const auto& [option, on] : pageOptions)
        if (before[option] != options[option]) window_.session().document.mapPage()->sendCommand(options[option] ? on : on + 1);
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
