// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/export_losses.h"

#include "base/string_table.h"
#include "base/text_codec.h"
#include "files/table_entries.h"
#include "formats/file_formats.h"

namespace wayloom {

namespace {

// Raises the count for every name but keeps only the first LossExampleCount (3) of them, so five
// unheld names leave count at 5 and three examples.
void Count(int& count, std::vector<std::u16string>& examples, std::u16string_view name) {
    ++count;
    if (examples.size() < LossExampleCount) examples.emplace_back(name);
}

// "Köln, Zürich, Łódź…": the first names, and an ellipsis when there are more.
std::u16string Examples(int count, const std::vector<std::u16string>& examples) {
    std::u16string text;
    for (const std::u16string& name : examples) {
        if (!text.empty()) text += u", ";
        text += name;
    }
    // The ellipsis marks names counted but not kept: a count of 5 with 3 examples gives "a, b,
    // c…", while a count of 3 gives "a, b, c" alone.
    if (count > static_cast<int>(examples.size())) text += u'\u2026';
    return text;
}

}  // namespace

// Names are checked only for an ANSI encoding whose format row is delimited; every other kind
// leaves ansi_ false.
ExportLossTally::ExportLossTally(FileKind kind, int deviceLimit)
    : ansi_(kind.encoding == TextEncoding::Ansi && RowOf(kind.format).delimited) {
    // Only ITN carries the device's limit; every other kind gets 0, which mayChange and add treat
    // as no limit.
    losses_.limit = kind == FileKind::Itn ? deviceLimit : 0;
}

void ExportLossTally::add(std::u16string_view name) {
    if (ansi_ && !AnsiHolds(name)) Count(losses_.unheldNames, losses_.unheldExamples, name);
    // count_ advances only while a limit applies. With a limit of 2, the first two entries pass,
    // and the third makes count_ 3, which is over 2, so it and every later entry count as beyond.
    if (losses_.limit > 0 && ++count_ > losses_.limit) Count(losses_.beyondLimit, losses_.beyondExamples, name);
}

ExportLosses TableExportLosses(const Document& document, FileKind kind, const std::vector<int>& rows) {
    ExportLossTally tally(kind, document.options.deviceLimit);
    if (!tally.mayChange()) return tally.losses();
    // ITN holds every character; the device counts the rows a Save writes.
    const std::vector<int> counted = kind == FileKind::Itn ? RowsToWrite(document, false) : rows;
    for (const int row : counted)
        tally.add(tally.wantsName() ? document.table.text(row, ColumnName) : std::u16string());
    return tally.losses();
}

std::u16string ExportLossLines(const ExportLosses& losses) {
    std::u16string lines;
    const auto line = [&](std::u16string text) {
        if (!lines.empty()) lines += u'\n';
        lines += text;
    };
    // Each line appears only when its count is nonzero, and the lambda joins the lines with '\n'
    // and adds no leading newline.
    if (losses.unheldNames > 0)
        line(FormatText(TextId::ExportLossUnheld,
                        {NumberText(losses.unheldNames), Examples(losses.unheldNames, losses.unheldExamples)}));
    if (losses.beyondLimit > 0)
        line(FormatText(TextId::ExportLossBeyondLimit, {NumberText(losses.beyondLimit), NumberText(losses.limit),
                                                        Examples(losses.beyondLimit, losses.beyondExamples)}));
    return lines;
}

bool ConfirmExportLosses(UiPort& ui, const ExportLosses& losses) {
    if (!losses.any()) return true;
    if (losses.onlyBeyondLimit())
        return ui.showMessage(FormatText(TextId::DeviceLimitQuestion, {NumberText(losses.limit)}),
                              MessageIcon::Question, MessageButtons::OkCancel,
                              MessageAnswer::Cancel) == MessageAnswer::Ok;
    // Only an explicit Yes writes; No, the default, returns false.
    return ui.showMessage(FormatText(TextId::ExportLossesQuestion, {ExportLossLines(losses)}), MessageIcon::Question,
                          MessageButtons::YesNo, MessageAnswer::No) == MessageAnswer::Yes;
}

}  // namespace wayloom
