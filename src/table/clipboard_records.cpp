// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/clipboard_records.h"

#include <algorithm>

#include "base/little_endian.h"
#include "model/coordinate_text.h"
#include "model/entry_name.h"

namespace wayloom {

namespace {

constexpr std::size_t HeaderBytes = 20;  // five lengths
constexpr std::size_t MarkBytes = 2;

// The text and its zero terminator, UTF-16LE.
void PutText(std::string& out, std::u16string_view text) {
    for (const char16_t c : text) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    out.append(2, '\0');
}

std::uint32_t Length(std::u16string_view text) { return static_cast<std::uint32_t>(text.size() + 1); }

std::uint8_t Byte(std::string_view bytes, std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); }

char16_t GetUnit(std::string_view bytes, std::size_t at) {
    return static_cast<char16_t>(Byte(bytes, at) | Byte(bytes, at + 1) << 8);
}

// `units` 16-bit units at `at` (known to lie within the bytes), up to the first zero unit.
void GetText(std::string_view bytes, std::size_t at, std::uint64_t units, std::u16string& text) {
    text.clear();
    for (std::uint64_t i = 0; i < units; ++i) {
        const char16_t c = GetUnit(bytes, at + 2 * i);
        if (c == 0) break;
        text += c;
    }
}

}  // namespace

void RecordTexts(const WorkTable& table, int row, const CoordinateDisplay& display, CellText::Scratch& scratch,
                 std::u16string& name, std::u16string& lng, std::u16string& lat) {
    name = table.cell(row, ColumnName).view(scratch);
    if (name.size() > MaxNameLength) name.resize(MaxNameLength);
    lng = table.cell(row, ColumnLng).view(scratch);
    ToPlainDecimal(lng, display);
    lat = table.cell(row, ColumnLat).view(scratch);
    ToPlainDecimal(lat, display);
}

ClipboardEntries EncodeSelectedRows(const Document& document) {
    const WorkTable& table = document.table;
    const CoordinateDisplay display = document.display();
    const bool lngFirst = document.options[Option::LngFirst];
    ClipboardEntries entries;
    // Most records are short; reserving for them saves the growing copies of a large selection.
    entries.records.reserve(4 + static_cast<std::size_t>(table.selectedCount()) * 96);
    entries.text.reserve(1 + static_cast<std::size_t>(table.selectedCount()) * 40);
    AppendUint32Le(entries.records, static_cast<std::uint32_t>(table.selectedCount()));
    entries.text += u'\uFEFF';

    CellText::Scratch scratch;
    std::u16string name, lng, lat;
    for (int row = table.nextSelected(); row >= 0; row = table.nextSelected(row)) {
        RecordTexts(table, row, display, scratch, name, lng, lat);
        const ItnMark mark = table.mark(row);

        std::string& records = entries.records;
        AppendUint32Le(records, Length(name));
        AppendUint32Le(records, Length(lng));
        AppendUint32Le(records, Length(lat));
        AppendUint32Le(records, 0);
        AppendUint32Le(records, 0);
        PutText(records, name);
        PutText(records, lng);
        PutText(records, lat);
        records += static_cast<char>(mark);
        records += '\0';

        std::u16string& text = entries.text;
        text += name;
        text += u'\t';
        text += lngFirst ? lng : lat;
        text += u'\t';
        text += lngFirst ? lat : lng;
        text += u'\t';
        text += static_cast<char16_t>(u'0' + mark);
        text += u"\r\n";
    }
    return entries;
}

EntryRecordReader::EntryRecordReader(std::string_view bytes, EntryFormat format) : bytes_(bytes), format_(format) {
    if (bytes.size() >= 4) announced_ = std::max(static_cast<std::int32_t>(ReadUint32Le(bytes, 0)), 0);
}

bool EntryRecordReader::next(EntryRecord& record) {
    if (read_ >= announced_) return false;
    const int index = read_;
    read_ = announced_;  // unless the record turns out whole, the reading ends here
    const std::size_t left = bytes_.size() - std::min(offset_, bytes_.size());
    if (left < HeaderBytes) return false;
    std::uint64_t lengths[5];
    std::uint64_t units = 0;
    for (int i = 0; i < 5; ++i) {
        const auto length = static_cast<std::int32_t>(ReadUint32Le(bytes_, offset_ + 4 * i));
        if (length < 0) return false;
        lengths[i] = static_cast<std::uint64_t>(length);
        units += lengths[i];
    }
    const std::uint64_t size = HeaderBytes + 2 * units + (format_ == EntryFormat::Own ? MarkBytes : 0);
    if (size > left) return false;

    std::size_t at = offset_ + HeaderBytes;
    GetText(bytes_, at, lengths[0], record.name);
    at += 2 * lengths[0];
    GetText(bytes_, at, lengths[1], record.lng);
    at += 2 * lengths[1];
    GetText(bytes_, at, lengths[2], record.lat);
    at += 2 * lengths[2];
    record.mark = format_ == EntryFormat::Own ? GetUnit(bytes_, at) & (DestinationBit | VisitedBit) : MarkDestination;
    offset_ += size;
    read_ = index + 1;
    return true;
}

}  // namespace wayloom
