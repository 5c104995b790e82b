// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/batch/document_verbs.h"

#include "app/session.h"
#include "base/text_codec.h"
#include "ui/batch/batch_script.h"

namespace wayloom {

std::string PrintRows(const Session& session, std::ostream& out) {
    const WorkTable& table = session.document.table;
    for (int row = 0; row < table.rowCount(); ++row) {
        out << row;
        for (int column : {ColumnName, ColumnLng, ColumnLat}) out << '\t' << EscapeLine(ToUtf8(table.text(row, column)));
        out << '\t' << table.mark(row);
        out << '\t' << ToUtf8(table.text(row, ColumnOrden));
        // The hidden Distancia column shows nothing.
        out << '\t' << (session.document.showDistance() ? ToUtf8(table.text(row, ColumnDistancia)) : std::string());
        out << '\t' << (table.isSelected(row) ? '*' : '-') << '\n';
    }
    return {};
}

std::string PrintState(const Session& session, const std::string& title, std::ostream& out) {
    out << "modified=" << (session.document.modified() ? 1 : 0) << " title=" << title
        << " baseRow=" << session.document.baseRow() << " baseRowInserted=" << (session.document.baseRowInserted() ? 1 : 0)
        << " undo=" << (session.document.journal.CanUndo() ? 1 : 0)
        << " redo=" << (session.document.journal.CanRedo() ? 1 : 0) << " rows=" << session.document.table.rowCount()
        << '\n';
    return {};
}

}  // namespace wayloom
