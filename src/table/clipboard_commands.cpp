// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/clipboard_commands.h"

#include <algorithm>
#include <climits>
#include <new>
#include <utility>

#include "base/string_table.h"
#include "model/coordinate_cell_text.h"
#include "model/coordinate_pair.h"
#include "model/coordinate_text.h"
#include "model/duplicate_names.h"
#include "model/entry_name.h"
#include "table/base_point.h"
#include "table/coordinate_cells.h"
#include "table/edit_step.h"
#include "table/table_helpers.h"
#include "table/table_wrappers.h"

namespace wayloom {

namespace {

constexpr std::size_t SmallestRecordBytes = 20;
constexpr std::size_t PastedTextLimit = 63;
constexpr std::u16string_view CompassLetters = u"EWSN";

void ShowMessage(UiPort& ui, TextId text, MessageIcon icon) {
    ui.showMessage(Text(text), icon, MessageButtons::Ok, MessageAnswer::Ok);
}

// The two coordinates of a pasted text as plain decimals; empty where the text gives none.
struct CoordinatePair {
    std::u16string lng;
    std::u16string lat;
};

char16_t FirstCompassLetter(std::u16string_view text) {
    const std::size_t at = text.find_first_of(CompassLetters);
    return at == std::u16string_view::npos ? 0 : text[at];
}

bool IsLatitudeLetter(char16_t letter) { return letter == u'N' || letter == u'S'; }

// The split point: where the first part ends and the second begins; npos when the text has none.
std::pair<std::size_t, std::size_t> SplitPoint(std::u16string_view text) {
    constexpr std::size_t none = std::u16string_view::npos;
    if (const std::size_t comma = text.find(u','); comma != none) return {comma, comma + 1};
    if (text.find_first_of(CompassLetters) != none) {
        const std::size_t cut = LetteredPairCut(text);
        return {cut, cut};
    }
    const std::size_t blank = text.find(u' ');
    return {blank, blank == none ? none : blank + 1};
}

CoordinatePair ReadCoordinatePair(std::u16string_view clipboardText, bool lngFirst) {
    std::u16string text(clipboardText.substr(0, PastedTextLimit));
    for (char16_t& c : text)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (const std::size_t tab = text.find(u'\t'); tab != std::u16string::npos) text[tab] = u',';
    TrimText(text);

    const auto [firstEnd, secondStart] = SplitPoint(text);
    if (firstEnd == std::u16string::npos) return {};
    std::u16string first = text.substr(0, firstEnd);
    std::u16string second = text.substr(secondStart);
    if (TrimText(second) == 0) return {};

    const char16_t firstLetter = FirstCompassLetter(first);
    const char16_t secondLetter = FirstCompassLetter(second);
    // Letters decide which part is which: N or S in the first part, else the second part's letter,
    // else E or W in the first; without letters the parts come in the table's column order.
    bool firstIsLng = lngFirst;
    if (firstLetter)
        firstIsLng = !IsLatitudeLetter(firstLetter) && (!secondLetter || IsLatitudeLetter(secondLetter));
    else if (secondLetter)
        firstIsLng = IsLatitudeLetter(secondLetter);

    const CoordinateDisplay plain;
    CoordinatePair pair;
    std::u16string& firstOut = firstIsLng ? pair.lng : pair.lat;
    std::u16string& secondOut = firstIsLng ? pair.lat : pair.lng;
    if (!ParseCoordinate(first, CoordinateKind::Either, plain, firstOut)) firstOut.clear();
    if (!ParseCoordinate(second, CoordinateKind::Either, plain, secondOut)) secondOut.clear();
    return pair;
}

// The display text of a record's coordinate, empty when it gives none.
void RecordCoordinate(std::u16string_view recordText, CoordinateKind kind, const CoordinateDisplay& display,
                      std::u16string& cell) {
    if (!CoordinateCellText(recordText, kind, display, cell)) cell.clear();
}

// DuplicateNames::drop with the table's names gathered at the first check.
bool DropDuplicate(DuplicateNames& duplicates, const WorkTable& table, UiPort& ui, std::u16string_view name) {
    if (!duplicates.collected() && duplicates.answer != DuplicateAnswer::KeepAll) {
        for (int row = 0; row < table.rowCount(); ++row) duplicates.holdName(table.text(row, ColumnName));
        duplicates.markCollected();
    }
    return duplicates.drop(ui, name);
}

}  // namespace

std::optional<ClipboardEntries> CopyEntries(Document& document) {
    document.ui()->showStatus(Text(TextId::StatusCopy));
    document.requestStatusReset();
    try {
        return EncodeSelectedRows(document);
    } catch (const std::bad_alloc&) {
        ShowClipboardNoMemory(*document.ui());
        return std::nullopt;
    }
}

void PasteEntries(Document& document, std::string_view records, EntryFormat format) {
    document.ui()->showStatus(Text(TextId::StatusPaste));
    EntryRecordReader reader(records, format);
    const std::size_t most = std::min<std::size_t>(reader.announced(), records.size() / SmallestRecordBytes);
    InsertEntries(document, PastePosition(document), {most, [&](EntryRecord& record) { return reader.next(record); }});
}

int PastePosition(const Document& document) {
    const int position = document.table.nextSelected();
    if (position < 0) return document.table.rowCount();
    return position == 0 && document.baseRowInserted() ? 1 : position;
}

void InsertEntries(Document& document, int position, const EntryFeed& feed) {
    WorkTable& table = document.table;
    UiPort& ui = *document.ui();
    const int rowsBefore = table.rowCount();
    position = std::clamp(position, 0, rowsBefore);
    const int firstPasted = position;
    const ItnMark visited = position < rowsBefore ? (table.mark(position) & VisitedBit) : 0;
    DuplicateNames duplicates;
    bool outOfMemory = false;
    {
        EditStep step(document);
        document.view()->setRedraw(false);
        table.selectAll(false);
        const CoordinateDisplay display = document.display();
        EntryRecord record;
        RowItem item;
        item.selected = true;
        item.focused = true;
        try {
            table.reserve(static_cast<int>(std::min<std::size_t>(rowsBefore + feed.most, INT_MAX)));
            while (feed.next(record)) {
                // Records come from other programs too: their names get the cleaning typed names get.
                if (CleanEntryName(record.name) == 0) continue;
                if (document.options[Option::CheckName] && DropDuplicate(duplicates, table, ui, record.name)) continue;
                item.row = position;
                item.name.swap(record.name);
                RecordCoordinate(record.lng, CoordinateKind::Lng, display, item.lng);
                RecordCoordinate(record.lat, CoordinateKind::Lat, display, item.lat);
                // Placed before a visited entry, an entry is visited too, so that visited entries
                // stay a leading run.
                item.mark = (record.mark & DestinationBit) | visited;
                InsertRow(document, item);
                duplicates.added(item.name);
                step.changed(position);
                ++position;
            }
        } catch (const std::bad_alloc&) {
            outOfMemory = true;  // the rows inserted so far stay, in the undo step
        }
        RenumberOrder(document);
        SetBaseRow(document, -1);
        document.view()->fitColumnWidths(AllColumns, false, false);
        document.view()->setRedraw(true);
        if (table.rowCount() != rowsBefore) EnsureRowVisible(document, firstPasted);
    }
    if (outOfMemory) ShowMessage(ui, feed.noMemory, MessageIcon::Warning);
    if (duplicates.dropped > 0)
        ui.showMessage(FormatText(TextId::DuplicatesDropped, {NumberText(duplicates.dropped)}), MessageIcon::Information,
                       MessageButtons::Ok, MessageAnswer::Ok);
}

std::u16string CoordinatesText(const Document& document) {
    const int row = document.table.nextSelected();
    if (row < 0) return {};
    CoordinateDisplay lettered = document.display();
    const bool hasLetters = lettered.compass;
    lettered.compass = true;
    const auto cell = [&](int column, CoordinateKind kind) {
        std::u16string text = document.table.text(row, column);
        if (!text.empty() && !hasLetters) AddCompassLetter(text, kind, lettered);
        return text;
    };
    return cell(ColumnLat, CoordinateKind::Lat) + u", " + cell(ColumnLng, CoordinateKind::Lng);
}

void PasteCoordinates(Document& document, std::u16string_view text) {
    document.ui()->showStatus(Text(TextId::StatusPaste));
    const CoordinatePair pair = ReadCoordinatePair(text, document.options[Option::LngFirst]);
    WorkTable& table = document.table;
    const int first = table.nextSelected();
    EditStep step(document);
    for (int row = first; row >= 0; row = table.nextSelected(row)) {
        SetCoordinateCell(document, pair.lng, row, CoordinateKind::Lng, true);
        SetCoordinateCell(document, pair.lat, row, CoordinateKind::Lat, true);
        step.changed(row);
    }
    RenumberOrder(document, true);
    if (document.baseRow() >= 0) SetBaseRow(document, document.baseRow(), true);
    document.view()->fitColumnWidths(ColumnLng, false, false);
    document.view()->fitColumnWidths(ColumnLat, false, false);
    if (document.showDistance()) document.view()->fitColumnWidths(ColumnDistancia, false, false);
    EnsureRowVisible(document, first);
}

void ShowClipboardUnavailable(UiPort& ui) { ShowMessage(ui, TextId::ClipboardUnavailable, MessageIcon::Information); }

void ShowClipboardNoMemory(UiPort& ui) { ShowMessage(ui, TextId::ClipboardNoMemory, MessageIcon::Warning); }

}  // namespace wayloom
