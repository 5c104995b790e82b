// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/row_drag_records.h"

#include "base/string_table.h"
#include "model/coordinate_text.h"
#include "model/entry_name.h"
#include "table/clipboard_commands.h"

namespace wayloom {

namespace {

constexpr std::size_t MaxTextUnits = 255;  // names, and coordinates (far shorter in practice)

void PutUnit(std::string& out, char16_t c) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
}

void PutText(std::string& out, std::u16string_view text) {
    for (const char16_t c : text) PutUnit(out, c);
    PutUnit(out, 0);
}

char16_t UnitAt(std::string_view bytes, std::size_t at) {
    return static_cast<char16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// The smallest record: a one-unit name and empty texts.
std::size_t SmallestRecordBytes(ExchangeFormat format) {
    switch (format) {
    case ExchangeFormat::Send: return 8;
    case ExchangeFormat::Drag: return 10;
    case ExchangeFormat::Points: return 12;
    }
    return 8;
}

}  // namespace

std::string EncodeExchangeRecords(const Document& document, ExchangeFormat format) {
    const WorkTable& table = document.table;
    const CoordinateDisplay display = document.display();
    std::string block;
    block.reserve(static_cast<std::size_t>(table.selectedCount()) * 64 + 2);
    CellText::Scratch scratch;
    std::u16string name, lng, lat;
    for (int row = table.nextSelected(); row >= 0; row = table.nextSelected(row)) {
        if (format == ExchangeFormat::Drag) PutUnit(block, static_cast<char16_t>((table.mark(row) & DestinationBit) + 1));
        RecordTexts(table, row, display, scratch, name, lng, lat);
        PutText(block, name);
        PutText(block, lng);
        PutText(block, lat);
        if (format == ExchangeFormat::Points) {
            PutText(block, {});
            PutText(block, {});
        }
    }
    PutUnit(block, 0);
    return block;
}

// The text at `at` up to its zero unit, which must lie within the bytes and within `limit` units;
// `at` moves past the zero. The text goes to `text` unless it is null.
bool ExchangeRecordReader::readText(std::size_t& at, std::size_t limit, std::u16string* text) const {
    if (text) text->clear();
    for (std::size_t units = 0;; ++units) {
        if (at + 2 > bytes_.size() || units > limit) return false;
        const char16_t c = UnitAt(bytes_, at);
        at += 2;
        if (c == 0) return true;
        if (text) *text += c;
    }
}

bool ExchangeRecordReader::next(EntryRecord& record) {
    if (ended_) return false;
    ended_ = true;  // unless the record turns out whole
    if (offset_ + 2 > bytes_.size() || UnitAt(bytes_, offset_) == 0) return false;
    std::size_t at = offset_;
    record.mark = MarkDestination;
    if (format_ == ExchangeFormat::Drag) {
        const char16_t code = UnitAt(bytes_, at);
        if (code != 1 && code != 3) {
            malformed_ = true;
            return false;
        }
        record.mark = static_cast<ItnMark>(code - 1);
        at += 2;
    }
    bool whole = readText(at, MaxTextUnits, &record.name) && readText(at, MaxTextUnits, &record.lng) &&
                 readText(at, MaxTextUnits, &record.lat);
    if (format_ == ExchangeFormat::Points)
        whole = whole && readText(at, bytes_.size(), nullptr) && readText(at, bytes_.size(), nullptr);
    if (!whole) {
        malformed_ = true;
        return false;
    }
    offset_ = at;
    ended_ = false;
    return true;
}

std::size_t ExchangeRecordReader::most() const { return bytes_.size() / SmallestRecordBytes(format_); }

void ReceiveEntries(Document& document, std::string_view block, ExchangeFormat format, int position) {
    document.ui()->showStatus(Text(TextId::StatusReceiveEntries));
    document.ui()->beginProgress();
    ExchangeRecordReader reader(block, format);
    InsertEntries(document, position,
                  {reader.most(), [&](EntryRecord& record) { return reader.next(record); }, TextId::ReceiveNoMemory});
    document.ui()->endProgress();
    document.requestStatusReset();
}

}  // namespace wayloom
