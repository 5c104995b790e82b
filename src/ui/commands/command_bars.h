// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command bars and what hangs on them, attached to the main window: the menus and popups, the
// toolbar with its customisation, the accelerator keys, the recent-file items, the options dialog,
// the automatic save, and the appearance commands (table font, background picture, toolbar colour,
// help and about). It reads its settings when it is built and writes them with the window's.
#include <QFont>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "commands/command_env.h"
#include "commands/command_states.h"
#include "app/settings_io.h"

class QWidget;

namespace wayloom {

class WindowHost;
class SettingsProfile;
class CommandActions;
class CommandMenus;
class CommandToolbar;
class AcceleratorFilter;
class OptionsDialog;
class DialogScript;

class CommandBars final : public QObject, public OptionsDialogPort {
    Q_OBJECT
public:
    // profile may be null: nothing is read or written; script (may be null) plays the options dialog.
    CommandBars(WindowHost& window, SettingsProfile* profile, DialogScript* script = nullptr);
    ~CommandBars() override;

    CommandActions& actions() const { return *actions_; }
    CommandMenus& menus() const { return *menus_; }
    CommandToolbar& toolbar() const { return *toolbar_; }

    // The options dialog, the commands' OptionsDialogPort.
    std::optional<Options> askOptions(const Options& current) override;
    // Plays the options dialog instead: tests script the user's choices with it.
    std::function<std::optional<Options>(const Options& current)> playOptions;

    // The table font as it stands (written at exit), the background picture and its state.
    const FontSettings& fontSettings() const { return font_; }
    // TableFont's work after OK and by the dialog's apply button: the font and the text colour
    // go to the table, header and editor; the mark images follow the font's height.
    void applyTableFont(const QFont& font, Colour colour);
    // Shows the picture tiled behind the table; false (and no picture) when it cannot be loaded.
    bool setBackgroundPicture(const QString& path);
    void removeBackgroundPicture();

protected:
    // A theme change while the program runs: the table's colours follow it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readSettings();
    void writeSettings(SettingsProfile& profile);
    void buildToolbar();
    void wireWindow();
    void registerCommands();
    void followOptions(const Options& before);
    void runCustomize();
    void popupToolbar(const QPoint& globalPos, bool chevron);
    void contextMenuKey();
    bool keyMayRun(int command);
    // Appearance commands.
    void setTableFont(const QFont& font, Colour colour);
    void runTableFont();
    void runBackgroundPicture();
    void runToolbarColour();
    void runAbout();

    WindowHost& window_;
    QWidget& widget_;  // the window as Qt sees it, for its events up to its very end
    SettingsProfile* profile_;
    DialogScript* script_;
    CommandActions* actions_;
    CommandMenus* menus_;
    CommandToolbar* toolbar_;
    AcceleratorFilter* accelerators_;
    FontSettings font_;
    std::array<Colour, CustomColourCount> customColours_{};
};

}  // namespace wayloom
