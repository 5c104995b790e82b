// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the core asks of the windows around the table. Every call has a do-nothing default so that
// headless runs (tests, the converter, folder conversion) need not provide them.
#include <string_view>

#include "table/work_table.h"

namespace wayloom {

// Requests to the table's view: pixel widths, scrolling and painting live there.
class TableViewPort {
public:
    virtual ~TableViewPort() = default;
    // column 0..4 or AllColumns; unforced calls are ignored by the view unless "Auto Column" is on.
    virtual void fitColumnWidths(int /*column*/, bool /*forced*/, bool /*showStatus*/) {}
    virtual void ensureRowVisible(int /*row*/) {}
    virtual void setRedraw(bool /*enabled*/) {}
    // Redraws the cells; a view with a picture behind the table paints on its own and passes it over.
    virtual void repaint() {}
    // A picture is tiled behind the table ("Fondo de Tabla").
    virtual bool showsBackgroundPicture() const { return false; }
    // Sort mark on a column header: direction 1 ascending, 0 descending, -1 none on every column.
    virtual void setSortMark(int /*column*/, int /*direction*/) {}
    virtual void applyColumnOrder() {}
};

// The modeless check-results window keeps its own rows, tied to the table by RowId.
class CheckResultsPort {
public:
    virtual ~CheckResultsPort() = default;
    virtual bool isOpen() const { return false; }
    virtual void rowRemoved(RowId /*id*/) {}
    virtual void cellChanged(RowId /*id*/, int /*column*/, std::u16string_view /*text*/) {}
    virtual void swapIdentities(RowId /*a*/, RowId /*b*/) {}
    // Coordinates were rewritten in a new display form; copy them from the table.
    virtual void coordinatesReformatted(const WorkTable& /*table*/) {}
};

// The map page; command numbers are the host-page protocol's.
class MapPagePort {
public:
    virtual ~MapPagePort() = default;
    virtual void sendCommand(int /*command*/) {}
    // Send the whole table again.
    virtual void refresh() {}
    // The page has its temporary file to show (from the start, unless it could not be written).
    virtual bool available() const { return true; }
    // The pane shows the page.
    virtual bool shown() const { return false; }
    // The selected row to the page, after the selection settled.
    virtual void syncSelection(int /*row*/) {}
    // The window goes while the pane is shown: the page is closed first.
    virtual void shutDown() {}
};

// What changed in the document, told to the window that shows it so it reacts at once instead of
// polling. Row and selection changes come once per row of the table's own notifications: a listener
// with costly work (the command states) gathers them.
class DocumentEvents {
public:
    virtual ~DocumentEvents() = default;
    virtual void modifiedChanged() {}
    virtual void titleChanged() {}
    virtual void statusResetRequested() {}
    virtual void rowsChanged() {}
    virtual void selectionChanged() {}
};

}  // namespace wayloom
