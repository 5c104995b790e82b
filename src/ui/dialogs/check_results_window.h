// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Window 6007, the modeless check results: the group the session's CheckRun found, the buttons that
// go on, delete or go to an entry, and the list that follows the work table through the run.
#include <QDialog>
#include <QPushButton>
#include <QTreeWidget>

#include "commands/command_session.h"

namespace wayloom {

class SettingsProfile;

class CheckResultsWindow final : public QDialog, public CheckRunObserver {
    Q_OBJECT
public:
    static constexpr int TemplateId = 6007;
    static constexpr int ListId = 5250;

    // Hidden until a group is shown; placed from section "Check ITN" of `profile` (may be null),
    // where it also saves its place when it goes.
    CheckResultsWindow(CommandSession& session, SettingsProfile* profile, QWidget* owner);
    ~CheckResultsWindow() override;

    QTreeWidget& list() const { return *list_; }
    // The button whose text, without its "&", is `text`; null for none.
    QPushButton* button(const QString& text) const;
    // Exactly these items become selected, as a user's clicks would select them.
    void selectItems(const std::vector<int>& indexes);

    // CheckRunObserver
    void itemsReset() override;
    void itemRemoved(int index) override;
    void itemChanged(int index) override;
    void closed() override;

signals:
    // "Ir A" and double clicks: the main window takes the keyboard to the work table.
    void goToTable();
    // An item's row became the table's selection.
    void tableSelectionChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void fillItem(QTreeWidgetItem& item, const CheckItem& checkItem) const;
    void selectionChanged();
    void updateButtons();
    void continueChecks();
    void savePlace();

    CommandSession& session_;
    SettingsProfile* profile_;
    QTreeWidget* list_;
    QPushButton* continue_;
    QPushButton* delete_;
    QPushButton* deleteAll_;
    QPushButton* goTo_;
    QPushButton* cancel_;
    bool filling_ = false;
};

}  // namespace wayloom
