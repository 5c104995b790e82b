// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The status bar: the message pane (normalised texts, the progress bar after the text during long
// operations), the information pane "ITN n - s / c" and the blinking clock.
#include <QStatusBar>

#include <string_view>

class QLabel;
class QProgressBar;

namespace wayloom {

class StatusBar final : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent);

    // The message pane's text, normalised; a text wider than the pane is also its tooltip, whole.
    void setStatusText(std::u16string_view text);
    void setMessage(const QString& text);
    QString message() const;

    // A note (a file that held only routes or tracks, the map's offline world) stays in the message
    // pane until the next reset of the status text (an edit, a file operation); hints show over it and
    // give it back when they end.
    void setNote(const QString& text);
    // A toolbar button's or a map link's hint. A reset still pending is taken first, so that it cannot
    // wipe the hint at the next tick, nor leave an outdated note to come back after it.
    void showHint(const QString& text, bool statusReset);
    void endHint();

    // The tick's refresh: "Listo" when a reset is due, the information pane and the clock.
    // currentRow is the edited row, or -1 to take the first selected one.
    void refresh(bool& statusReset, int currentRow, int firstSelected, int selectedCount, int rowCount);
    void refreshClock();
    QString infoText() const;
    QString clockText() const;

    // Simple mode: one text across the whole bar (a highlighted menu item's help); the tick leaves
    // the bar alone meanwhile.
    void enterSimpleMode(const QString& text);
    void leaveSimpleMode();
    bool simpleMode() const { return simpleMode_; }

    // The progress bar after the message text (created on first use, removed by endProgress).
    void showProgress(const QString& text, int percent);
    void endProgress();
    bool progressShown() const { return progress_ != nullptr; }
    QRect progressGeometry() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int paneWidth(const QString& text) const;
    void fitMessage();

    QLabel* message_;
    QLabel* info_;
    QLabel* clock_;
    QProgressBar* progress_ = nullptr;
    bool simpleMode_ = false;
    QString savedMessage_;
    QString note_;
    int lastRow_ = -2;
    int lastSelected_ = -1;
    int lastCount_ = -1;
    int lastHour_ = -1;
};

}  // namespace wayloom
