// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/earth_view.h"

#include "base/private_files.h"
#include "base/progress_reporter.h"
#include "base/string_table.h"
#include "base/text_codec.h"
#include "files/table_entries.h"
#include "formats/kml_format.h"

namespace wayloom {

bool WriteEarthFile(Document& document, const std::string& folder, const std::string& name) {
    UiPort& ui = *document.ui();
    const std::u16string path = FromUtf8(folder + "/" + name);
    // The placemarks of a view are few: they are put together in memory and written in one go.
    StringSink kml;
    std::optional<TextId> failure;
    ui.beginProgress();
    {
        ProgressReporter progress(ui, TextId::ProgressExporting);
        TableEntrySource rows(document, GoogleEarthRows(document));
        WriteContext context(rows, kml, progress);
        context.fileName = path;
        int count = 0;
        if (const FileResult written = WriteNumberedKml(context, count)) failure = written->text;
    }
    ui.endProgress();
    document.requestStatusReset();
    if (!failure && !WritePrivateFile(folder, name, kml.bytes())) failure = TextId::FileCannotSave;
    if (!failure) return true;
    ui.showMessage(FormatText(*failure, {path}), MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok);
    return false;
}

}  // namespace wayloom
