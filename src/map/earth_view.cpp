// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/earth_view.h"

#include "base/progress_reporter.h"
#include "base/string_table.h"
#include "formats/file_access.h"
#include "formats/kml_format.h"

namespace wayloom {

bool WriteEarthFile(Document& document, const std::u16string& path) {
    UiPort& ui = *document.ui;
    std::optional<TextId> failure;
    SaveFile file;
    if (!file.open(path)) {
        failure = TextId::FileCannotSave;
    } else {
        ui.beginProgress();
        ProgressReporter progress(ui, TextId::ProgressExporting);
        WriteContext context(document, file, progress);
        context.fileName = path;
        context.rows = GoogleEarthRows(document);
        int count = 0;
        const FileResult written = WriteNumberedKml(context, count);
        failure = written ? std::optional<TextId>(written->text) : file.commit();
        ui.endProgress();
        document.statusReset = 1;
    }
    if (!failure) return true;
    ui.showMessage(FormatText(*failure, {path}), MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok);
    return false;
}

}  // namespace wayloom
