// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/itinerary_legs.h"

#include <algorithm>

#include "base/progress_reporter.h"
#include "files/file_operation.h"
#include "files/table_entries.h"
#include "formats/file_access.h"
#include "formats/file_formats.h"

namespace wayloom {

namespace {

// The rows of one leg, its last entry made a destination (a visited one stays visited).
class LegSource final : public EntrySource {
public:
    LegSource(const Document& document, std::vector<int> rows)
        : rows_(document, std::move(rows)), total_(rows_.total()) {}

    CoordinateDisplay display() const override { return rows_.display(); }
    std::uint64_t total() const override { return total_; }
    bool next(EntryView& entry) override {
        if (!rows_.next(entry)) return false;
        if (++taken_ == total_) entry.mark |= DestinationBit;
        return true;
    }
    std::optional<bool> anyWideName() const override { return rows_.anyWideName(); }

private:
    TableEntrySource rows_;
    std::uint64_t total_;
    std::uint64_t taken_ = 0;
};

std::u16string InFolder(std::u16string folder, const std::u16string& name) {
    if (!folder.empty() && folder.back() != u'/') folder += u'/';
    return folder + name;
}

}  // namespace

std::vector<Leg> SplitIntoLegs(std::size_t entries, int limit) {
    const std::size_t most = static_cast<std::size_t>(std::max(limit, 2));
    std::vector<Leg> legs;
    for (std::size_t first = 0; first < entries;) {
        const std::size_t end = std::min(first + most, entries);
        legs.push_back({first, end});
        if (end == entries) break;
        first = end - 1;
    }
    return legs;
}

std::u16string LegFileName(std::u16string_view stem, std::size_t number, std::size_t count) {
    std::u16string digits = NumberText(static_cast<long long>(number));
    const std::size_t width = std::max<std::size_t>(2, NumberText(static_cast<long long>(count)).size());
    if (digits.size() < width) digits.insert(0, width - digits.size(), u'0');
    return std::u16string(stem) + u'-' + digits + u".itn";
}

std::u16string LegStem(const Document& document) {
    const std::u16string& title = document.fileTitle();
    if (document.filePath().empty() && (title.empty() || title == Text(TextId::Untitled)))
        return std::u16string(Text(TextId::LegsUntitledStem));
    return document.fileTitle();
}

LegsResult WriteLegs(const Document& document, UiPort& ui, const LegsRequest& request) {
    LegsResult result;
    const std::vector<int> rows = RowsToWrite(document, false);
    const std::vector<Leg> legs = SplitIntoLegs(rows.size(), document.options.deviceLimit);
    // Every question before the first file is written, so that "Cancelar" leaves the folder as it was.
    std::vector<bool> write(legs.size(), true);
    std::optional<SameFileAnswer> remembered = request.existingFiles;
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const std::u16string name = LegFileName(request.stem, i + 1, legs.size());
        if (!FileExists(InFolder(request.folder, name))) continue;
        if (remembered != SameFileAnswer::YesToAll && remembered != SameFileAnswer::NoToAll)
            remembered = ui.askSameFile(name);
        if (remembered == SameFileAnswer::Cancel) {
            result.cancelled = true;
            return result;
        }
        write[i] = remembered == SameFileAnswer::Yes || remembered == SameFileAnswer::YesToAll;
    }
    ProgressReporter silent;
    for (std::size_t i = 0; i < legs.size(); ++i) {
        if (!write[i]) continue;
        const std::u16string path = InFolder(request.folder, LegFileName(request.stem, i + 1, legs.size()));
        SaveFile file;
        if (!file.open(path)) {
            ShowFileMessage(ui, {TextId::FileCannotSave, path});
            result.failed = true;
            return result;
        }
        LegSource source(document, std::vector<int>(rows.begin() + static_cast<std::ptrdiff_t>(legs[i].first),
                                                    rows.begin() + static_cast<std::ptrdiff_t>(legs[i].end)));
        WriteContext writing(source, file, silent);
        writing.fileName = path;
        FileResult failure = WriteByKind(writing, FileKind::Itn);
        if (!failure)
            if (const std::optional<TextId> committed = file.commit()) failure = FileMessage{*committed, path};
        if (failure) {
            ShowFileMessage(ui, *failure);
            result.failed = true;
            return result;
        }
        ++result.written;
    }
    return result;
}

}  // namespace wayloom
