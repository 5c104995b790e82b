// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The single-line editor laid over one cell of the work table (Nombre, Lng or Lat). The rules of
// what it accepts live in table/cell_commit.h; this widget places itself, filters keys and runs
// Enter, Tab, Shift+Tab and Escape.
#include <QLineEdit>
#include <ctime>
#include <functional>

#include "app/session.h"
#include "commands/command_env.h"

namespace wayloom {

class WorkTableView;

class CellEditor final : public QLineEdit, public CellEditorPort {
    Q_OBJECT
public:
    CellEditor(Session& session, WorkTableView& view);

    bool isOpen() const override { return open_; }
    int row() const override { return row_; }
    int column() const { return column_; }
    // Enter: false when the text was refused (the editor stays open with its text selected).
    bool commit() override;
    void open(int row) override;
    // Escape.
    void cancel();
    // Follows the cell when the table scrolls or is laid out again.
    void place();

    // The local time the default name of a new entry is made from; a test seam.
    std::function<std::tm()> clock;

signals:
    // The editor was hidden by a commit or Escape; the row it was on.
    void closed(int row);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void close();

    Session& session_;
    WorkTableView& view_;
    bool open_ = false;
    int row_ = -1;
    int column_ = -1;
};

}  // namespace wayloom
