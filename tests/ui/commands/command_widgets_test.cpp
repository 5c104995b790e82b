// SPDX-License-Identifier: GPL-3.0-or-later
// The command bars' widgets on their own: toolbar layout and painting, the options dialog's rules,
// dialog placement and fading.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include "commands/command_ids.h"
#include "support/scripted_ui.h"
#include "ui/dialogs/about_box.h"
#include "ui/commands/accelerator_filter.h"
#include "ui/commands/command_actions.h"
#include "ui/commands/command_toolbar.h"
#include "ui/dialogs/dialog_effects.h"
#include "ui/dialogs/number_field.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/toolbar_images.h"
#include "base/text_codec.h"

namespace wayloom {
namespace {

// Builds the command bars' widgets and the options dialog without a main window and checks their
// rules. The toolbar fixture wires one CommandSession into CommandActions and CommandToolbar, so
// changes to the session's command table reach the buttons directly. Later tests read back the
// button lists, entry rectangles, band heights and the colour of each band line. Free functions
// are checked against small tables of inputs and expected outputs: accelerator lookup in both
// tables, the hot image lift, image rendering and dialog placement inside a work area. The options
// dialog tests record every message through a ScriptedUi and check what accept and reject store.
class ToolbarFixture : public ::testing::Test {
protected:
    CommandSession session;
    CommandRegistry registry;
    // The toolbar takes its buttons from these actions, so the actions must be built before it;
    // the member order here ensures that.
    CommandActions actions{session, registry, nullptr};
    CommandToolbar toolbar{session, actions};
};

TEST_F(ToolbarFixture, ButtonListFromTheProfileText) {
    // The 51s come back as ToolbarSeparator entries, and the second 0 is dropped: a button appears
    // only once, while separators may repeat.
    toolbar.setButtons(ParseToolbarButtons(u"0 51 51 0 3"));
    EXPECT_EQ(toolbar.buttons(), (ToolbarButtons{0, ToolbarSeparator, ToolbarSeparator, 3}));
    EXPECT_NE(toolbar.buttonOf(ToInt(CommandId::New)), nullptr);
    EXPECT_NE(toolbar.buttonOf(ToInt(CommandId::Save)), nullptr);
    // Open is not in the list, so it has no button and buttonOf returns null.
    EXPECT_EQ(toolbar.buttonOf(ToInt(CommandId::Open)), nullptr);
    EXPECT_EQ(toolbar.buttonOf(ToInt(CommandId::Save))->toolTip(), QStringLiteral("Guardar (Ctrl+S)"));
    // The key a tooltip names is the one that runs the command.
    EXPECT_EQ(actions.action(CommandId::CorrectCoordinates)->toolTip(), QStringLiteral("Corregir Coordenadas (Alt+M)"));
}

TEST_F(ToolbarFixture, NarrowToolbarCutsOffButtonsBehindTheChevron) {
    toolbar.setButtons(DefaultToolbarButtons());
    toolbar.setWrapping(false);
    // At 300 pixels without wrapping, the default buttons don't all fit, so the tail of the list
    // moves behind the chevron.
    toolbar.resize(300, toolbar.bandHeight());
    toolbar.show();
    const std::vector<int> hidden = toolbar.cutOffEntries();
    ASSERT_FALSE(hidden.empty());
    const auto& rects = toolbar.entryRects();
    // Everything before the first hidden button shows, everything from it on is hidden, and no shown
    // button reaches into the chevron's 8 pixels.
    for (int i = 0; i < hidden.front(); ++i) {
        if (toolbar.buttons()[i] == ToolbarSeparator) continue;
        EXPECT_FALSE(rects[i].isEmpty()) << i;
        EXPECT_LE(rects[i].right(), 300 - ChevronWidth) << i;
    }
    // The cut-off runs to the end of the list: once a button is hidden, every entry after it is
    // hidden too, including the last.
    EXPECT_EQ(hidden.back(), static_cast<int>(toolbar.buttons().size()) - 1);
    for (const int entry : hidden) EXPECT_TRUE(rects[entry].isEmpty());
    // The first hidden entry is a button, never a separator.
    EXPECT_NE(toolbar.buttons()[hidden.front()], ToolbarSeparator);
    // The zone is the rightmost 8 pixels of the 300-wide bar, 292 to 299, so 297 falls inside it
    // and 280 does not.
    EXPECT_TRUE(toolbar.inChevronZone({297, 10}));
    EXPECT_FALSE(toolbar.inChevronZone({280, 10}));

    // Widening the shown bar lays it out again: nothing is cut off, and the chevron zone is gone
    // even at the right edge.
    toolbar.resize(4000, toolbar.bandHeight());
    EXPECT_TRUE(toolbar.cutOffEntries().empty());
    EXPECT_FALSE(toolbar.inChevronZone({3997, 10}));
}

TEST_F(ToolbarFixture, WrappingAddsBandsAndSpacingMovesButtonsApart) {
    toolbar.setButtons(DefaultToolbarButtons());
    const int band = toolbar.bandHeight();
    // A band is 14 pixels taller than a large image, and when everything fits on one band,
    // heightForWidth gives 2 less than a band.
    EXPECT_EQ(band, LargeImageSize + 6 + 8);
    EXPECT_EQ(toolbar.heightForWidth(4000), band - 2);
    // With wrapping on, 300 pixels forces the default list onto more than three bands.
    EXPECT_GT(toolbar.heightForWidth(300), 3 * band);
    toolbar.setWrapping(false);
    // Without wrapping, the height stays at one band whatever the width.
    EXPECT_EQ(toolbar.heightForWidth(300), band - 2);

    toolbar.resize(4000, band);
    const int before = toolbar.entryRects()[1].left();
    // Spacing is added between entries, so the second entry moves right by exactly the 7 pixels
    // set.
    toolbar.setSpacing(7);
    EXPECT_EQ(toolbar.entryRects()[1].left(), before + 7);
    toolbar.setLarge(false);
    // Small buttons are the image plus 7 pixels wide and 6 pixels high.
    EXPECT_EQ(toolbar.buttonSize(), QSize(SmallImageSize + 7, SmallImageSize + 6));
}

TEST_F(ToolbarFixture, PressedStateFollowsTheCommandTable) {
    toolbar.setButtons(DefaultToolbarButtons());
    QToolButton* options = toolbar.buttonOf(ToInt(CommandId::Options));
    {
        // The options button shows as down only while a ModalCommand for it is alive; leaving the
        // block ends it.
        ModalCommand running(session, CommandId::Options);
        EXPECT_TRUE(options->isDown());
    }
    EXPECT_FALSE(options->isDown());
    // Disabling a command in the session's table disables its button without any call on the
    // toolbar.
    session.commands.enable(ToInt(CommandId::Save), false);
    EXPECT_FALSE(toolbar.buttonOf(ToInt(CommandId::Save))->isEnabled());
}

// Each key is looked up in both tables. The map pane shares keys such as Insert, F12 and Alt+M,
// but has none for cut, copy, delete or the menu key, and Return is in neither table.
TEST(Accelerators, KeysOfBothTables) {
    const struct {
        Qt::KeyboardModifiers modifiers;
        Qt::Key key;
        CommandId main;
        CommandId map;
    } cases[] = {
        {Qt::NoModifier, Qt::Key_Insert, CommandId::Insert, CommandId::Insert},
        {Qt::ShiftModifier, Qt::Key_Delete, CommandId::Cut, CommandId::None},
        {Qt::NoModifier, Qt::Key_Delete, CommandId::Delete, CommandId::None},
        {Qt::ControlModifier, Qt::Key_C, CommandId::Copy, CommandId::None},
        {Qt::NoModifier, Qt::Key_Menu, CommandId::ContextMenuKey, CommandId::None},
        {Qt::ControlModifier | Qt::AltModifier, Qt::Key_M, CommandId::ShowMenuBar, CommandId::ShowMenuBar},
        {Qt::AltModifier, Qt::Key_M, CommandId::CorrectCoordinates, CommandId::CorrectCoordinates},
        {Qt::NoModifier, Qt::Key_F12, CommandId::Options, CommandId::Options},
        {Qt::NoModifier, Qt::Key_Return, CommandId::None, CommandId::None},
    };
    for (const auto& c : cases) {
        const QKeyCombination key(c.modifiers, c.key);
        EXPECT_EQ(AcceleratorFilter::CommandOfKey(AcceleratorTableId::Main, key), ToInt(c.main)) << c.key;
        EXPECT_EQ(AcceleratorFilter::CommandOfKey(AcceleratorTableId::MapPane, key), ToInt(c.map)) << c.key;
    }
}

TEST(ToolbarImages, HotImageLiftsEveryChannel) {
    // The pairs match a rise of a tenth, truncated and capped at 255: 100 gives 110, 231 gives 254
    // and 232 gives 255.
    const std::pair<int, int> cases[] = {{0, 0}, {100, 110}, {200, 220}, {231, 254}, {232, 255}, {255, 255}};
    for (const auto& [in, out] : cases) {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, qRgba(in, in, in, 77));
        const QRgb hot = HotImage(image).pixel(0, 0);
        EXPECT_EQ(qRed(hot), out) << in;
        EXPECT_EQ(qBlue(hot), out) << in;
        // Alpha 77 passes through unchanged; only the colour channels are lifted.
        EXPECT_EQ(qAlpha(hot), 77);
    }
}

TEST(ToolbarImages, AllImagesRenderInBothSizes) {
    for (int image = 0; image < ToolbarImageCount; ++image) {
        if (image == ToolbarSeparator) continue;
        for (const int size : {SmallImageSize, LargeImageSize}) {
            const QImage picture = ToolbarImage(image, size);
            ASSERT_EQ(picture.size(), QSize(size, size)) << image;
            int opaque = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) opaque += qAlpha(picture.pixel(x, y)) > 0;
            // An image counts as drawn when more than a tenth of its pixels have any alpha; for a
            // 16 by 16 image that is more than 25 pixels.
            EXPECT_GT(opaque, size * size / 10) << "image " << image << " is nearly empty";
        }
    }
    // The separator and any index past the last image have no picture.
    EXPECT_TRUE(ToolbarImage(ToolbarSeparator, 16).isNull());
    EXPECT_TRUE(ToolbarImage(ToolbarImageCount, 16).isNull());
    EXPECT_EQ(ChevronImage().size(), QSize(ChevronWidth, ChevronHeight));
}

TEST(ToolbarBands, LinesOfABand) {
    const Colour colour = Rgb(224, 248, 255);
    const int band = 38;
    EXPECT_EQ(ToolbarBandColour(colour, 0, band), QColor(160, 160, 160));
    EXPECT_EQ(ToolbarBandColour(colour, 1, band), QColor(Qt::white));
    EXPECT_EQ(ToolbarBandColour(colour, 2, band), QColor(224, 248, 255));
    EXPECT_EQ(ToolbarBandColour(colour, 18, band), QColor(224, 248, 255));
    EXPECT_EQ(ToolbarBandColour(colour, 19, band), QColor(200, 240, 239));
    EXPECT_EQ(ToolbarBandColour(colour, 20, band), QColor(199, 240, 238));
    EXPECT_EQ(ToolbarBandColour(colour, 21, band), QColor(198, 239, 237));
    // Darkening stops at 0, so a dark colour reaches black by the last line, 37.
    EXPECT_EQ(ToolbarBandColour(Rgb(10, 10, 30), 37, band), QColor(0, 0, 0));
}

class OptionsDialogTest : public ::testing::Test {
protected:
    test::ScriptedUi ui;
    Options options;
};

TEST_F(OptionsDialogTest, CountOutOfRangeIsRefused) {
    OptionsDialog dialog(options, ui, false, nullptr);
    // 0 is below the list's range of 1 to 9, so accept shows an information message and the dialog
    // does not close.
    dialog.fileCountField()->edit()->setText(QStringLiteral("0"));
    dialog.accept();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "El número de la lista de archivos es erroneo\n\nRango de lista: [1, 9]");
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Information);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // After the refusal, the bad text is left selected in its field.
    EXPECT_EQ(dialog.fileCountField()->edit()->selectedText(), QStringLiteral("0"));

    dialog.fileCountField()->edit()->setText(QStringLiteral("3"));
    // With the count fixed, the backup interval is checked next against 1 to 99.
    dialog.backupIntervalField()->edit()->setText(QStringLiteral("0"));
    dialog.accept();
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text,
              "El intervalo de tiempo para guardar el archivo es erroneo\n\nRange de intervalo: [1, 99] minutos");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.options().fileCount, 7);  // nothing stored until both are valid
}

TEST_F(OptionsDialogTest, UntickedListLeavesTheCountAlone) {
    OptionsDialog dialog(options, ui, false, nullptr);
    // Unticking a box turns off the check on its field: the count 0 and the empty interval pass,
    // and their stored values stay at 7 and 10.
    dialog.box(Option::RecentFile)->setChecked(false);
    dialog.box(Option::BackupFile)->setChecked(false);
    dialog.fileCountField()->edit()->setText(QStringLiteral("0"));
    dialog.backupIntervalField()->edit()->setText(QString());
    // The language choice is stored as its list index.
    dialog.languageList()->setCurrentIndex(8);
    dialog.accept();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.options()[Option::RecentFile]);
    EXPECT_EQ(dialog.options().fileCount, 7);
    EXPECT_EQ(dialog.options().backupInterval, 10);
    EXPECT_EQ(dialog.options().mapLanguage, 8);
}

TEST_F(OptionsDialogTest, DependantsFollowTheirBoxes) {
    OptionsDialog dialog(options, ui, false, nullptr);
    // ShadeTable starts disabled with the default options.
    EXPECT_FALSE(dialog.box(Option::ShadeTable)->isEnabled());
    const struct {
        Option box;
        std::vector<QWidget*> dependants;
    } cases[] = {
        {Option::ShowToolbar, {dialog.box(Option::LargeToolbar), dialog.box(Option::WrapToolbar)}},
        {Option::ShowDistance, {dialog.box(Option::AutoBP)}},
        {Option::RecentFile, {dialog.fileCountField(), dialog.box(Option::OpenLast)}},
        {Option::BackupFile, {dialog.backupIntervalField()}},
    };
    for (const auto& c : cases) {
        for (QWidget* dependant : c.dependants) EXPECT_TRUE(dependant->isEnabled());
        // Each box switches its dependants both ways, so the test unticks and reticks it.
        dialog.box(c.box)->setChecked(false);
        for (QWidget* dependant : c.dependants) EXPECT_FALSE(dependant->isEnabled());
        dialog.box(c.box)->setChecked(true);
        for (QWidget* dependant : c.dependants) EXPECT_TRUE(dependant->isEnabled());
    }
}

TEST_F(OptionsDialogTest, TheDeviceGroupOffersTheThreeLimits) {
    // The list shows whichever of the three limits the options hold.
    for (const int limit : {48, 100, 255}) {
        options.deviceLimit = limit;
        OptionsDialog shown(options, ui, false, nullptr);
        EXPECT_EQ(shown.deviceLimitList()->currentText(), QString::number(limit));
    }
    OptionsDialog dialog(options, ui, false, nullptr);
    QComboBox* list = dialog.deviceLimitList();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), QStringLiteral("48"));
    EXPECT_EQ(list->itemText(2), QStringLiteral("255"));
    list->setCurrentIndex(1);
    // The loop's last pass left options.deviceLimit at 255, and a rejected dialog keeps that
    // value.
    dialog.reject();
    EXPECT_EQ(dialog.options().deviceLimit, 255);  // Cancel stores nothing
    OptionsDialog accepted(options, ui, false, nullptr);
    accepted.deviceLimitList()->setCurrentIndex(1);
    accepted.accept();
    // Index 1 is 100, and it is stored only on accept.
    EXPECT_EQ(accepted.options().deviceLimit, 100);
}

TEST_F(OptionsDialogTest, UpDownStepsWithinItsRange) {
    OptionsDialog dialog(options, ui, false, nullptr);
    NumberField* count = dialog.fileCountField();
    // 9 is the top of the range, so Up leaves the value alone and Down steps it to 8.
    count->setValue(9);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(count->edit(), &up);
    EXPECT_EQ(count->value(), 9);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(count->edit(), &down);
    EXPECT_EQ(count->value(), 8);
}

TEST(DialogEffects, FadeOffMeansNoTranslucency) {
    QWidget window;
    window.setWindowOpacity(0.5);
    // With fading off, FadeIn sets full opacity at once, replacing the 0.5.
    FadeIn(window, DialogAlpha, false);
    EXPECT_EQ(window.windowOpacity(), 1.0);
    test::ScriptedUi ui;
    OptionsDialog dialog(Options{}, ui, false, nullptr);
    dialog.show();
    // processEvents lets the show finish before the opacity is read.
    QApplication::processEvents();
    EXPECT_EQ(dialog.windowOpacity(), 1.0);
    dialog.reject();
}

TEST(DialogEffects, FadeInStopsAtItsTarget) {
    QWidget window;
    // FadeIn returns only once it has reached DialogAlpha out of 255, and FadeOut only once it has
    // reached 0, so the opacity can be read right after each call.
    FadeIn(window, DialogAlpha, true);
    EXPECT_TRUE(window.isVisible());
    EXPECT_NEAR(window.windowOpacity(), DialogAlpha / 255.0, 0.01);
    FadeOut(window, true);
    EXPECT_NEAR(window.windowOpacity(), 0.0, 0.01);
}

TEST(DialogEffects, PlacementKeepsSevenPixelsInsideTheWorkArea) {
    // The 200 by 100 dialog is kept at least 7 pixels inside the 1024 by 768 area: its left edge
    // is at most 1024 - 7 - 200 = 817 and its top at most 768 - 7 - 100 = 661.
    const QRect area(0, 0, 1024, 768);
    const struct {
        QRect owner;
        QPoint expected;
    } cases[] = {
        {QRect(100, 100, 400, 300), QPoint(200, 200)},   // centred over the owner
        {QRect(900, 650, 400, 300), QPoint(817, 661)},   // near the bottom-right corner
        {QRect(-300, -200, 200, 100), QPoint(7, 7)},     // past the top-left corner
        {QRect(), QPoint(412, 334)},                      // no owner: over the work area
    };
    // The first owner's middle is 300, 250, so the centred dialog's top-left is 200, 200; with no
    // owner, centring on the area gives 412, 334.
    for (const auto& c : cases)
        EXPECT_EQ(PlacedDialogRect(QRect(0, 0, 200, 100), c.owner, area).topLeft(), c.expected) << c.owner.x();
}

TEST(DialogEffects, DialogGetsItsCommandIcon) {
    // Showing the box is enough for it to pick up a window icon.
    AboutBox box(false, nullptr);
    box.show();
    QApplication::processEvents();
    EXPECT_FALSE(box.windowIcon().isNull());
    EXPECT_EQ(box.windowTitle(), QString::fromUtf8("Acerca de Wayloom"));
    box.reject();
}

}  // namespace
}  // namespace wayloom
