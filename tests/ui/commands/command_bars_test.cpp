// SPDX-License-Identifier: GPL-3.0-or-later
// The command bars on a main window: menus and their states, the toolbar and its customisation,
// keys, the options command, the table font and the toolbar colour.
#include "ui/commands/command_bars.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <csignal>
#include <QLabel>
#include <QMouseEvent>
#include <QHelpEvent>

#include "commands/command_ids.h"
#include "commands/command_definitions.h"
#include "commands/options_run.h"
#include "app/settings_profile.h"
#include "support/temp_folder.h"
#include "ui/commands/command_actions.h"
#include "ui/commands/command_menus.h"
#include "ui/commands/command_toolbar.h"
#include "ui/commands/customize_dialog.h"
#include "ui/window/main_area.h"
#include "ui/window/status_bar.h"
#include "ui/table/table_font.h"
#include "ui/table/table_header.h"
#include "ui/ui_fixture.h"
#include "ui/table/work_table_delegate.h"
#include "ui/table/work_table_model.h"
#include "ui/table/work_table_view.h"
#include "ui/theme_colours.h"
#include "ui/toolbar_images.h"
#include "table/base_point.h"
#include "base/text_codec.h"

namespace wayloom {
namespace {

class MapRecorder final : public MapPagePort {
public:
    void sendCommand(int command) override { commands.push_back(command); }
    std::vector<int> commands;
};

class CommandBarsTest : public ::testing::Test {
protected:
    void SetUp() override { bars = new CommandBars(*f.window, &profile); }

    // A menu as it is about to open: its items take their states.
    QMenu& Open(MenuId id) {
        QMenu& menu = *bars->menus().menu(id);
        emit menu.aboutToShow();
        return menu;
    }
    QAction* Item(MenuId id, int command) {
        for (QAction* action : Open(id).actions())
            if (CommandOf(action) == command) return action;
        return nullptr;
    }
    // Runs `work` on the modal dialog that `command` opens.
    template <class Dialog>
    void WithDialog(int command, std::function<void(Dialog&)> work) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            work(*dialog);
        });
        f.window->runCommand(command);
        EXPECT_TRUE(seen);
    }
    void Drain() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }

    test::TempFolder folder;
    SettingsProfile profile{folder.path() / "wayloom.ini"};
    test::WindowFixture f;
    CommandBars* bars = nullptr;
};

TEST_F(CommandBarsTest, MenusHoldEveryCommandWithItsKeys) {
    QMenuBar* bar = bars->menus().menuBar();
    ASSERT_EQ(bar->actions().size(), 5);
    EXPECT_EQ(bar->actions()[3]->text(), QStringLiteral("Herramientas"));
    QAction* save = Item(MenuId::File, ToInt(CommandId::Save));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text(), QStringLiteral("Guardar\tCtrl+S"));
    EXPECT_FALSE(save->icon().isNull());
    EXPECT_EQ(Item(MenuId::ToolbarPopup, ToInt(CommandId::LargeToolbar))->text(), QStringLiteral("Iconos Grandes"));
    EXPECT_EQ(Item(MenuId::HeaderPopup, ToInt(CommandId::DmsFormat))->text(), QString::fromUtf8("Coordenadas Formato g°m's\""));
}

TEST_F(CommandBarsTest, ToolbarPopupIsDisabledWhileTheToolbarIsHidden) {
    const CommandId Popup[] = {CommandId::LargeToolbar, CommandId::WrapToolbar, CommandId::ToolbarColour,
                               CommandId::CustomizeToolbar};
    for (const CommandId command : Popup) EXPECT_TRUE(Item(MenuId::ToolbarPopup, ToInt(command))->isEnabled());
    f.window->runCommand(ToInt(CommandId::ShowToolbar));
    EXPECT_TRUE(bars->toolbar().isHidden());
    for (const CommandId command : Popup) EXPECT_FALSE(Item(MenuId::ToolbarPopup, ToInt(command))->isEnabled());
    EXPECT_FALSE(Item(MenuId::Tools, ToInt(CommandId::ShowToolbar))->isChecked());
    f.window->runCommand(ToInt(CommandId::ShowToolbar));
    EXPECT_TRUE(Item(MenuId::ToolbarPopup, ToInt(CommandId::CustomizeToolbar))->isEnabled());
}

TEST_F(CommandBarsTest, SaveFollowsTheTableAfterItsButtonWasRemoved) {
    WithDialog<CustomizeDialog>(ToInt(CommandId::CustomizeToolbar), [](CustomizeDialog& dialog) {
        QListWidget* current = dialog.currentList();
        for (int row = 0; row < current->count(); ++row)
            if (current->item(row)->data(Qt::UserRole).toInt() == 3) current->setCurrentRow(row);
        dialog.removeSelected();
        dialog.reject();
    });
    EXPECT_EQ(bars->toolbar().buttonOf(ToInt(CommandId::Save)), nullptr);
    // The change is in the profile at once.
    const ToolbarButtons stored = ParseToolbarButtons(profile.readString("Options", "Toolbar Button"));
    EXPECT_EQ(stored.size(), static_cast<std::size_t>(CommandTableSize) - 1);
    EXPECT_EQ(std::count(stored.begin(), stored.end(), 3), 0);

    EXPECT_FALSE(Item(MenuId::File, ToInt(CommandId::Save))->isEnabled());
    f.addRow(u"A", u"1", u"2");
    f.session.document.markUnlikeFile();
    EXPECT_TRUE(Item(MenuId::File, ToInt(CommandId::Save))->isEnabled());
    f.session.document.table.clear();
    EXPECT_FALSE(Item(MenuId::File, ToInt(CommandId::Save))->isEnabled());
}

TEST_F(CommandBarsTest, CustomizeCannotCloseAnEmptyToolbarAndResetRestoresIt) {
    WithDialog<CustomizeDialog>(ToInt(CommandId::CustomizeToolbar), [this](CustomizeDialog& dialog) {
        EXPECT_FALSE(dialog.resetButton()->isEnabled());
        dialog.currentList()->setCurrentRow(0);
        while (dialog.currentList()->count() > 0) dialog.removeSelected();
        EXPECT_FALSE(dialog.closeButton()->isEnabled());
        dialog.reject();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(profile.readString("Options", "Toolbar Button"), u"");
        EXPECT_TRUE(dialog.resetButton()->isEnabled());
        dialog.resetButtons();
        EXPECT_FALSE(profile.hasKey("Options", "Toolbar Button"));
        EXPECT_TRUE(dialog.closeButton()->isEnabled());
        EXPECT_FALSE(dialog.resetButton()->isEnabled());
        dialog.spacingBox()->setValue(7);
        dialog.reject();
    });
    EXPECT_EQ(bars->toolbar().buttons(), DefaultToolbarButtons());
    EXPECT_EQ(bars->toolbar().spacing(), 7);
    EXPECT_EQ(f.session.document.options.toolbarSpacing, 7);
}

TEST_F(CommandBarsTest, LngFirstThroughTheOptionsDialogActsAsTheHeaderCommand) {
    const DocumentPorts before = f.session.document.ports();
    MapRecorder map;
    f.session.document.attachPorts({.mapPage = &map});
    bars->playOptions = [](Options options) -> std::optional<Options> {
        options.set(Option::LngFirst, true);
        return options;
    };
    f.window->runCommand(ToInt(CommandId::Options));
    Drain();
    EXPECT_TRUE(f.session.document.options[Option::LngFirst]);
    const QHeaderView& header = f.window->header();
    EXPECT_LT(header.visualIndex(ColumnLng), header.visualIndex(ColumnLat));
    EXPECT_EQ(f.window->tableView().horizontalHeader()->visualIndex(ColumnLng), header.visualIndex(ColumnLng));
    EXPECT_EQ(map.commands, std::vector<int>{4});
    f.session.document.attachPorts({.mapPage = before.mapPage});
}

TEST_F(CommandBarsTest, LoweringTheCountRemovesRecentItemsAtOnce) {
    for (int i = 0; i < 7; ++i) f.session.recentFiles.push_back(u"/tmp/ruta" + NumberText(i) + u".itn");
    bars->menus().rebuildRecentItems();
    const auto recentItems = [&] {
        int count = 0;
        for (QAction* action : bars->menus().menu(MenuId::File)->actions())
            count += CommandOf(action) >= 1100 && CommandOf(action) <= 1108;
        return count;
    };
    EXPECT_EQ(recentItems(), 7);
    QList<QAction*> items = bars->menus().menu(MenuId::File)->actions();
    EXPECT_EQ(CommandOf(items[RecentMenuPosition]), 1100);
    EXPECT_TRUE(items[RecentMenuPosition]->text().startsWith(QStringLiteral("&1 ")));
    EXPECT_TRUE(items[RecentMenuPosition + 7]->isSeparator());
    EXPECT_FALSE(Item(MenuId::File, 1100)->isEnabled());  // no such file

    Options after = f.session.document.options;
    after.fileCount = 2;
    ApplyOptions(f.window->env(), after);
    EXPECT_EQ(recentItems(), 2);
    after.set(Option::RecentFile, false);
    ApplyOptions(f.window->env(), after);
    EXPECT_EQ(recentItems(), 0);
    EXPECT_TRUE(f.session.recentFiles.empty());
}

TEST_F(CommandBarsTest, FontHeightSixteenSwitchesTheMarks) {
    QFont font = f.window->tableView().font();
    font.setPixelSize(15);
    bars->applyTableFont(font, Rgb(128, 0, 0));
    EXPECT_FALSE(f.window->tableView().delegate().largeMarks());
    EXPECT_EQ(bars->fontSettings().height, -15);
    font.setPixelSize(16);
    bars->applyTableFont(font, Rgb(128, 0, 0));
    EXPECT_TRUE(f.window->tableView().delegate().largeMarks());
    EXPECT_EQ(bars->fontSettings().height, -16);
    EXPECT_EQ(bars->fontSettings().colour, Rgb(128, 0, 0));
    EXPECT_EQ(f.window->tableView().palette().color(QPalette::Text), QColor(128, 0, 0));
}

TEST_F(CommandBarsTest, ToolbarColourApplyRepaintsAtOnceAndOkWritesIt) {
    const auto clickApply = [](QColorDialog& dialog, const QColor& colour) {
        dialog.setCurrentColor(colour);
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("&Aplicar")) button->click();
    };
    WithDialog<QColorDialog>(ToInt(CommandId::ToolbarColour), [&](QColorDialog& dialog) {
        clickApply(dialog, QColor(255, 0, 0));
        EXPECT_EQ(bars->toolbar().colour(), Rgb(255, 0, 0));
        dialog.reject();
    });
    EXPECT_EQ(bars->toolbar().colour(), Rgb(255, 0, 0));  // stays for the run
    EXPECT_FALSE(profile.hasKey("Options", "Toolbar Bkgnd"));
    EXPECT_FALSE(profile.hasKey("Options", "Toolbar Bkgnd 0"));

    WithDialog<QColorDialog>(ToInt(CommandId::ToolbarColour), [&](QColorDialog& dialog) {
        clickApply(dialog, QColor(0, 0, 255));
        dialog.accept();
    });
    EXPECT_EQ(profile.readInt("Options", "Toolbar Bkgnd", 0), static_cast<int>(Rgb(0, 0, 255)));
    EXPECT_TRUE(profile.hasKey("Options", "Toolbar Bkgnd 15"));
}

// A desktop theme as the program meets it: the style's light palette, or a dark one.
QPalette ThemePalette(bool dark) {
    QPalette palette = QApplication::style()->standardPalette();
    if (!dark) return palette;
    for (const auto& [role, colour] : {std::pair{QPalette::Window, QColor(45, 45, 45)},
                                       {QPalette::WindowText, QColor(230, 230, 230)}, {QPalette::Base, QColor(30, 30, 30)},
                                       {QPalette::Text, QColor(230, 230, 230)}, {QPalette::Button, QColor(53, 53, 53)},
                                       {QPalette::Highlight, QColor(42, 100, 170)}, {QPalette::Link, QColor(110, 170, 255)}})
        palette.setColor(role, colour);
    return palette;
}

// The base row is drawn in the theme's link colour (pure blue under a text colour of the user's): on
// the table's background and on the selection, in a light theme and in a dark one, its text must
// stand out. Measured on the drawn pixels: the glyphs' strongest pixel against the cell's background.
TEST_F(CommandBarsTest, TheBaseRowIsReadableSelectedOrNotInLightAndDarkThemes) {
    f.addRow(u"WWWWWWWW", u"-3.70380", u"40.41680");
    f.addRow(u"Otra", u"-3.71417", u"40.41806");
    SetBaseRow(f.session.document, 0);
    f.window->show();
    WorkTableView& view = f.window->tableView();
    QFont font = view.font();
    font.setPixelSize(18);
    font.setBold(true);
    for (const bool dark : {false, true}) {
        for (const Colour chosen : {Colour{0}, Rgb(192, 192, 192)}) {
            QApplication::setPalette(ThemePalette(dark));
            Drain();
            bars->applyTableFont(font, chosen);
            for (const bool selected : {false, true}) {
                SCOPED_TRACE(std::string(dark ? "dark" : "light") + (chosen ? ", colour chosen" : "") +
                             (selected ? ", selected" : ""));
                view.selectRow(selected ? 0 : 1);
                view.setFocus();
                Drain();
                const QImage image = view.viewport()->grab().toImage();
                const QRect cell = view.visualRect(view.workModel().index(0, ColumnName));
                const QColor background = image.pixelColor(cell.right() - 2, cell.center().y());
                double strongest = 1;
                for (int x = cell.left() + view.delegate().markAreaWidth() + 2; x < cell.right() - 4; ++x)
                    for (int y = cell.top(); y <= cell.bottom(); ++y)
                        strongest = std::max(strongest, ContrastRatio(image.pixelColor(x, y), background));
                EXPECT_GE(strongest, 4.5);
            }
        }
    }
    QApplication::setPalette(ThemePalette(false));
    Drain();
}

// Without a colour of the user's the toolbar's band follows a dark theme; a colour of the user's stays.
TEST_F(CommandBarsTest, TheToolbarBandFollowsADarkThemeUnlessTheUserChoseAColour) {
    f.window->show();
    const auto bandColour = [&] {
        Drain();
        CommandToolbar& toolbar = bars->toolbar();
        return toolbar.grab().toImage().pixelColor(toolbar.width() - 3, 4);
    };
    QApplication::setPalette(ThemePalette(false));
    EXPECT_EQ(bandColour(), ToQColor(DefaultToolbarColour));
    QApplication::setPalette(ThemePalette(true));
    EXPECT_EQ(bandColour(), QColor(45, 45, 45));

    test::WindowFixture second;
    profile.writeInt("Options", "Toolbar Bkgnd", static_cast<int>(Rgb(255, 255, 0)));
    CommandBars chosen(*second.window, &profile);
    second.window->show();
    Drain();
    EXPECT_EQ(chosen.toolbar().grab().toImage().pixelColor(chosen.toolbar().width() - 3, 4), QColor(255, 255, 0));
    QApplication::setPalette(ThemePalette(false));
    Drain();
}

TEST_F(CommandBarsTest, KeysRunEnabledCommandsOnly) {
    std::vector<int> ran;
    f.window->registry().setRun(CommandId::Save, [&](CommandEnv&, int) { ran.push_back(ToInt(CommandId::Save)); });
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(f.window->tableView().viewport(), &event);
    };
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(ran.empty());  // nothing to save
    f.addRow(u"A", u"1", u"2");
    f.session.document.markUnlikeFile();
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ran, std::vector<int>{ToInt(CommandId::Save)});

    press(Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(f.session.document.options[Option::ShowToolbar]);
    struct OpenEditor : CellEditorPort {
        bool isOpen() const override { return true; }
    } editor;
    CellEditorPort* closed = f.window->env().cellEditor;
    f.window->env().cellEditor = &editor;  // the cell editor has every key
    press(Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(f.session.document.options[Option::ShowToolbar]);
    f.window->env().cellEditor = closed;
}

// A row selected in the view and Ctrl+U pressed at once, with no tick between: the row moves, and
// the toolbar's button follows the selection as soon as the loop turns.
TEST_F(CommandBarsTest, MoveUpFollowsASelectionMadeJustBefore) {
    for (const char16_t* name : {u"A", u"B", u"C"}) f.addRow(name, u"1", u"2");
    f.window->updateCommandStates();
    const QToolButton* moveUp = bars->toolbar().buttonOf(ToInt(CommandId::MoveUp));
    ASSERT_NE(moveUp, nullptr);
    EXPECT_FALSE(moveUp->isEnabled());

    WorkTableView& view = f.window->tableView();
    view.selectionModel()->select(view.model()->index(2, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QApplication::processEvents();
    EXPECT_TRUE(moveUp->isEnabled());

    view.selectionModel()->select(view.model()->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_U, Qt::ControlModifier);
    QApplication::sendEvent(view.viewport(), &key);
    EXPECT_EQ(f.session.document.table.text(0, ColumnName), u"B");
    EXPECT_EQ(f.session.document.table.text(1, ColumnName), u"A");
}

TEST_F(CommandBarsTest, BackgroundPictureShowsThroughTheRows) {
    f.addRow(u"Casa", u"1.00000", u"40.00000");
    f.addRow(u"Faro", u"2.00000", u"41.00000", true);
    f.window->show();
    const QColor green(0, 200, 0);
    const QString picture = QString::fromStdString((folder.path() / "verde.png").string());
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(green);
    image.save(picture);
    ASSERT_TRUE(bars->setBackgroundPicture(picture));
    WorkTableView& view = f.window->tableView();
    view.syncSelectionFromCore();
    const QImage shot = view.viewport()->grab().toImage();
    // The blank right end of each Orden cell: the picture on a plain row, the selection on a selected one.
    auto blankOf = [&](int row) {
        const QRect cell = view.visualRect(view.workModel().index(row, ColumnOrden));
        return shot.pixelColor(cell.right() - 2, cell.center().y());
    };
    EXPECT_EQ(blankOf(0), green);
    EXPECT_NE(blankOf(1), green);
    bars->removeBackgroundPicture();
    EXPECT_FALSE(f.window->tableView().showsBackgroundPicture());
}

TEST_F(CommandBarsTest, SettingsWrittenAtExitComeBack) {
    QFont font = f.window->tableView().font();
    font.setPixelSize(17);
    font.setItalic(true);
    bars->applyTableFont(font, Rgb(0, 128, 0));
    const auto picture = folder.path() / "tapiz.png";
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.save(QString::fromStdString(picture.string()));
    ASSERT_TRUE(bars->setBackgroundPicture(QString::fromStdString(picture.string())));
    emit f.window->windowSignals().writingSettings(profile);

    test::WindowFixture second;
    CommandBars again(*second.window, &profile);
    EXPECT_EQ(again.fontSettings().height, -17);
    EXPECT_TRUE(again.fontSettings().italic);
    EXPECT_EQ(again.fontSettings().colour, Rgb(0, 128, 0));
    EXPECT_TRUE(second.window->tableView().showsBackgroundPicture());
    EXPECT_TRUE(second.window->tableView().delegate().largeMarks());
}

// The options accepted in the options dialog and every change of the recent list reach the profile at
// once: a run killed afterwards, which destroys no window and so writes nothing at exit, leaves them
// for the next start.
TEST(CommandBarsProfile, AcceptedOptionsAndTheRecentListSurviveAKill) {
    test::TempFolder folder;
    folder.write("ruta.itn", "-370380|4041680|Madrid|2\r\n");
    const std::filesystem::path file = folder.path() / "wayloom.ini";
    EXPECT_EXIT(
        {
            test::ScriptedUi ui;
            test::NoFileDialogs dialogs;
            MainWindowPorts ports;
            ports.ui = &ui;
            ports.fileDialogs = &dialogs;
            CommandSession session;
            SettingsProfile profile(file);
            MainWindow window(session, &profile, ports);
            window.env().written = &profile;
            auto* bars = new CommandBars(window, &profile);
            window.start();
            bars->playOptions = [](Options options) -> std::optional<Options> {
                options.set(Option::BackupFile, true);
                options.backupInterval = 1;
                options.set(Option::LngFirst, true);  // a toggle the window applies later, through its command
                return options;
            };
            window.runCommand(CommandId::Options);
            window.openPath(folder.file16("ruta.itn"));
            raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");
    Session next;
    ReadSettings(SettingsProfile(file), next);
    EXPECT_EQ(next.document.options.backupInterval, 1);
    EXPECT_TRUE(next.document.options[Option::LngFirst]);
    EXPECT_EQ(next.recentFiles, RecentFiles{folder.file16("ruta.itn")});
}

}  // namespace
}  // namespace wayloom
namespace wayloom {
namespace {

// A menu of the bar opened from its title shows the menu's own help line (Archivo's names saving and
// leaving: it is not Salir's), never an item's until one is highlighted; closed, the status comes back.
TEST_F(CommandBarsTest, AMenuTitleShowsTheMenusOwnHelpNotAnItems) {
    f.window->show();
    QMenuBar* bar = bars->menus().menuBar();
    const QLabel* pane = f.window->statusPanes().findChild<QLabel*>(QStringLiteral("MessagePane"));
    const std::string before = pane->text().toStdString();
    bar->setActiveAction(bar->actions().at(0));
    QApplication::processEvents();
    QMenu* file = bars->menus().menu(MenuId::File);
    ASSERT_TRUE(file->isVisible());
    EXPECT_EQ(file->activeAction(), nullptr);
    EXPECT_EQ(pane->text().trimmed().toStdString(), "Actualiza un archivo de ITN y salir de la aplicacion");
    EXPECT_NE(pane->text().trimmed().toStdString(), "Cierra el archivo de ITN actual y cierra la aplicacion");
    file->close();
    QApplication::processEvents();
    EXPECT_EQ(pane->text().toStdString(), before);
}

// A button's hint ends when it is pressed: the dialog it opens would keep it from hearing the
// pointer leave, and the hint would outlive the dialog.
TEST_F(CommandBarsTest, AButtonsHintEndsWhenItIsPressed) {
    f.window->show();
    QToolButton* button = bars->toolbar().buttonOf(ToInt(CommandId::New));
    ASSERT_NE(button, nullptr);
    const QLabel* pane = f.window->statusPanes().findChild<QLabel*>(QStringLiteral("MessagePane"));
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(button, &tip);
    const std::string help = ToUtf8(FindCommandText(CommandId::New)->help);
    EXPECT_EQ(pane->text().trimmed().toStdString(), help);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(button, &press);
    EXPECT_NE(pane->text().trimmed().toStdString(), help);
}

// Under a dark theme every toolbar image stands out from the band as the base row's text does from
// its row (a glyph's strongest drawn pixel at least 3:1); under a light one the images are as drawn.
TEST_F(CommandBarsTest, EveryToolbarImageStandsOutOfADarkBand) {
    f.window->show();
    const auto strongest = [](const QImage& image, const QColor& band) {
        double contrast = 1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).alpha() > 128) contrast = std::max(contrast, ContrastRatio(image.pixelColor(x, y), band));
        return contrast;
    };
    QApplication::setPalette(ThemePalette(true));
    Drain();
    const QColor band = bars->toolbar().bandColour();
    ASSERT_TRUE(IsDark(band));
    for (int image = 0; image < ToolbarImageCount; ++image) {
        if (!IsToolbarImage(image)) continue;
        const QImage drawn = ToolbarIcon(image, band).pixmap(LargeImageSize).toImage();
        EXPECT_GE(strongest(drawn, band), MinimumGlyphContrast) << "image " << image;
    }
    // What the toolbar shows: each button over the band.
    const QImage toolbar = bars->toolbar().grab().toImage();
    for (const int image : bars->toolbar().buttons()) {
        const CommandEntry* entry = f.session.commands.entryForImage(image);
        if (!entry) continue;
        const QToolButton* button = bars->toolbar().buttonOf(entry->command);
        if (!button || !button->isVisible() || !button->isEnabled()) continue;
        EXPECT_GE(strongest(toolbar.copy(button->geometry()), band), MinimumGlyphContrast) << "button " << image;
    }
    QApplication::setPalette(ThemePalette(false));
    Drain();
    const QImage light = ToolbarImage(26, LargeImageSize);
    EXPECT_EQ(ReadableOn(light, bars->toolbar().bandColour()), light);
}

}  // namespace
}  // namespace wayloom
