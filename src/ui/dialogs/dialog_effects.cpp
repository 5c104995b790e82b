// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/dialog_effects.h"

#include <QApplication>
#include <QScreen>
#include <QShowEvent>
#include <QThread>
#include <QTimer>
#include <algorithm>

#include "commands/command_table.h"
#include "ui/toolbar_images.h"

namespace wayloom {

namespace {

// Gives dialogs their opening and closing effects: the command's toolbar image as the icon, a
// place over the owner's window inside the screen's available area, and a fade when fade is on.
// EffectsDialog applies these on each show the program asks for, and fades out in done before
// QDialog::done. EffectsFilter does the same for Qt dialogs, but only at their first Show event,
// and WithFadeOut adds the fade-out. FadeIn and FadeOut block the caller: they step the opacity by
// FadeStep and let pending paint work run between 20 ms sleeps. PlaceDialog gathers the rectangles
// and PlacedDialogRect does the arithmetic.
constexpr int FadeStep = 16;
constexpr int FadeDelayMs = 20;

// One step of a fade: the window shows its new alpha before the next 20 ms wait. Only paint work runs.
void ShowAlpha(QWidget& window, int alpha) {
    window.setWindowOpacity(alpha / 255.0);
    // User input stays queued, so no click or key is handled halfway through a fade; without this
    // call nothing would repaint until the loop ends.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(FadeDelayMs);
}

// Parented to the dialog, so it is deleted with it; shown_ limits the effects to the first Show
// event, and later shows pass through untouched.
class EffectsFilter final : public QObject {
public:
    EffectsFilter(QDialog& dialog, int command, bool fade) : QObject(&dialog), command_(command), fade_(fade) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !shown_) {
            shown_ = true;
            // AttachDialogEffects installs the filter only on the dialog that owns it, so watched
            // is that QDialog.
            auto& dialog = static_cast<QDialog&>(*watched);
            SetDialogIcon(dialog, command_);
            PlaceDialog(dialog);
            if (fade_) {
                // Shown transparent, faded in once the window system has it on screen.
                dialog.setWindowOpacity(0.0);
                // Deferred by a zero timer so the fade starts after the show has completed; the
                // timer belongs to the dialog, so it does not fire if the dialog is gone by then.
                QTimer::singleShot(0, &dialog, [&dialog] { FadeIn(dialog, DialogAlpha, true); });
            }
        }
        return false;
    }

private:
    int command_;
    bool fade_;
    bool shown_ = false;
};

}  // namespace

void FadeIn(QWidget& window, int target, bool fade) {
    if (!fade) {
        window.setWindowOpacity(1.0);
        return;
    }
    // Worked example: target 243 rises 16, 32, … 240, then min(256, 243) = 243, which is 16 steps
    // and about 320 ms asleep. A target of 0 runs no step and leaves the window invisible.
    target = std::clamp(target, 0, 255);
    window.setWindowOpacity(0.0);
    if (!window.isVisible()) window.show();
    for (int alpha = 0; alpha < target;) {
        alpha = std::min(alpha + FadeStep, target);
        ShowAlpha(window, alpha);
    }
}

void FadeOut(QWidget& window, bool fade) {
    // Always starts from DialogAlpha, whatever target the window was faded in to.
    if (!fade || !window.isVisible()) return;
    for (int alpha = DialogAlpha; alpha > 0;) {
        // From 243: 227, 211, … 3, then max(-13, 0) = 0, which is 16 steps; the window is left at
        // opacity 0 for done to hide.
        alpha = std::max(alpha - FadeStep, 0);
        ShowAlpha(window, alpha);
    }
}

void SetDialogIcon(QWidget& dialog, int command) {
    const int image = CommandTable().imageOf(command);
    // A negative image means the command has none, and the window's icon is left as it was.
    if (image < 0) return;
    dialog.setWindowIcon(QIcon(QPixmap::fromImage(ToolbarImage(image, SmallImageSize))));
}

QRect PlacedDialogRect(const QRect& dialog, const QRect& owner, const QRect& workArea) {
    constexpr int Margin = 7;
    const QRect over = owner.isValid() ? owner : workArea;
    // The start is pushed past the low margin first, otherwise capped at the high one. With a work
    // area of 0..1919 (high 1920), size 520 and centre 1800: start 1540 is capped to 1920-520-7 =
    // 1393; with centre 100, start -160 becomes 7. A dialog larger than the area also gets low+7,
    // so it overflows on the far side.
    const auto place = [](int centre, int size, int low, int high) {
        const int start = centre - size / 2;
        if (start < low + Margin) return low + Margin;
        return std::min(start, high - size - Margin);
    };
    // QRect's right() and bottom() are inclusive: the edges are one past them.
    const int x = place(over.left() + over.width() / 2, dialog.width(), workArea.left(), workArea.right() + 1);
    const int y = place(over.top() + over.height() / 2, dialog.height(), workArea.top(), workArea.bottom() + 1);
    return QRect(QPoint(x, y), dialog.size());
}

void PlaceDialog(QWidget& dialog) {
    // The owner is the parent's top-level window; its screen is used, else the dialog's, else the
    // primary screen, and with no screen at all the dialog is not moved.
    const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const QScreen* screen = owner ? owner->screen() : dialog.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    // Before the first show the frame geometry can be invalid; expanding to sizeHint places a
    // dialog not yet laid out with at least the size it will get.
    const QRect frame = dialog.frameGeometry().isValid() ? dialog.frameGeometry() : dialog.geometry();
    const QRect placed = PlacedDialogRect(QRect(QPoint(), frame.size().expandedTo(dialog.sizeHint())),
                                          owner ? owner->frameGeometry() : QRect(), screen->availableGeometry());
    dialog.move(placed.topLeft());
}

EffectsDialog::EffectsDialog(QWidget* parent, int command, bool fade)
    : QDialog(parent), command_(command), fade_(fade) {}

void EffectsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shows coming from the window system, such as a restore, do not repeat the effects; each
    // show() by the program does.
    if (event->spontaneous()) return;
    SetDialogIcon(*this, command_);
    PlaceDialog(*this);
    if (fade_) {
        setWindowOpacity(0.0);
        QTimer::singleShot(0, this, [this] { FadeIn(*this, DialogAlpha, true); });
    } else {
        // Resets any lower opacity left over from an earlier fade.
        setWindowOpacity(1.0);
    }
}

void EffectsDialog::done(int result) {
    // The fade blocks first; QDialog::done then hides the window and ends exec.
    FadeOut(*this, fade_);
    QDialog::done(result);
}

void AttachDialogEffects(QDialog& dialog, int command, bool fade) {
    dialog.installEventFilter(new EffectsFilter(dialog, command, fade));
}

}  // namespace wayloom
