// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What writing the entries as a kind would change, told once before Save, Save As, Export,
// "Guardar en el dispositivo" and folder conversion write it, and by the converter after it wrote:
// names with characters the file's encoding cannot hold (written as '?') and, for the device's ITN
// files, the entries beyond the device's limit. No format the program writes cuts names: ITN, KML,
// GPX and the delimited kinds keep a name of any length the table holds.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/ui_port.h"
#include "formats/file_kind.h"
#include "table/document.h"

namespace wayloom {

// How many names a summary shows of each change.
inline constexpr std::size_t LossExampleCount = 3;

struct ExportLosses {
    int unheldNames = 0;  // names with a character the encoding cannot hold
    std::vector<std::u16string> unheldExamples;
    int limit = 0;        // the entries the device uses; 0 when no limit applies
    int beyondLimit = 0;  // entries after the limit's
    std::vector<std::u16string> beyondExamples;

    bool any() const { return unheldNames > 0 || beyondLimit > 0; }
    bool onlyBeyondLimit() const { return unheldNames == 0 && beyondLimit > 0; }
};

// The summary worked out an entry at a time, in the order they are written.
class ExportLossTally {
public:
    // deviceLimit: the entries the device uses when the kind is ITN; 0 counts none beyond.
    ExportLossTally(FileKind kind, int deviceLimit);
    // Whether anything can change at all; when not, no entry needs to be added.
    bool mayChange() const { return ansi_ || losses_.limit > 0; }
    // Whether the next entry's name counts (else add() may be given an empty one).
    bool wantsName() const {
        return ansi_ ||
               (losses_.limit > 0 && count_ >= losses_.limit && losses_.beyondExamples.size() < LossExampleCount);
    }
    void add(std::u16string_view name);
    const ExportLosses& losses() const { return losses_; }

private:
    bool ansi_;
    int count_ = 0;
    ExportLosses losses_;
};

// The summary for writing the document's `rows` as `kind`. The device's limit counts the rows a Save
// writes even for an export of some of them, as the device's question always has.
ExportLosses TableExportLosses(const Document& document, FileKind kind, const std::vector<int>& rows);

// The summary's lines, one per change, each with its count and the first names.
std::u16string ExportLossLines(const ExportLosses& losses);

// The one question before writing; true: write. Nothing changes: no question. Only entries beyond
// the limit: the device's own question (OK, Cancel), as it has always been asked. Otherwise the
// summary (Sí, No; No the default).
bool ConfirmExportLosses(UiPort& ui, const ExportLosses& losses);

}  // namespace wayloom
