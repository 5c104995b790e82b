// SPDX-License-Identifier: GPL-3.0-or-later
// The streamed conversion, which holds no table, against what Open followed by Save writes through
// the table.
#include "formats/stream_conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/file_operation.h"
#include "formats/gpi_bytes.h"
#include "support/map_settings.h"
#include "support/temp_folder.h"
#include "table_test_support.h"

namespace wayloom {
namespace {

// Answers as the converter's console does: every duplicate dropped.
class DropDuplicates final : public UiPort {
public:
    DuplicateAnswer askDuplicateName(std::u16string_view) override { return DuplicateAnswer::DropAll; }
};

struct Source {
    std::string name;  // its extension decides the kind it is read as
    std::string bytes;
};

const FileKind Targets[] = {FileKind::Itn,        FileKind::Kml,        FileKind::Gpx,      FileKind{FileFormat::Csv, TextEncoding::Ansi},
                            FileKind{FileFormat::Csv, TextEncoding::Unicode}, FileKind{FileFormat::Csv, TextEncoding::Utf8},    FileKind{FileFormat::Asc, TextEncoding::Ansi},  FileKind{FileFormat::Asc, TextEncoding::Unicode},
                            FileKind{FileFormat::Asc, TextEncoding::Utf8},    FileKind{FileFormat::Poi, TextEncoding::Ansi},    FileKind{FileFormat::Poi, TextEncoding::Unicode}, FileKind{FileFormat::Poi, TextEncoding::Utf8},
                            FileKind{FileFormat::Txt, TextEncoding::Ansi},    FileKind{FileFormat::Txt, TextEncoding::Unicode}, FileKind{FileFormat::Txt, TextEncoding::Utf8}};

// Entries of every sort the formats treat apart: entities, quotes and commas, ISO 8859-1 letters
// before a name that needs more (the ITN writer switches to UTF-8 only there), a missing latitude,
// every mark, and a repeated name for the duplicate check.
std::vector<Source> ReferenceSet() {
    Document document;
    test::AddRow(document, u"Fish & Chips <1>", u"-3.70380", u"40.41680", MarkDestination);
    test::AddRow(document, u"Caf\u00E9 \"Mar\u00EDn\", Sevilla", u"-5.98450", u"37.38910", MarkWaypoint);
    test::AddRow(document, u"Sin latitud", u"2.00000", u"", 1);
    test::AddRow(document, u"\u03A9mega \u6771\u4EAC", u"139.69171", u"35.68950", 3);
    test::AddRow(document, u"Fish & Chips <1>", u"1.00000", u"-2.00000", MarkDestination);
    std::vector<Source> sources;
    for (const FileKind kind : Targets) {
        std::u16string extension(ExtensionOfKind(kind));
        sources.push_back({"from-" + std::to_string(static_cast<int>(kind.format)) + "." + ToUtf8(extension),
                           test::WriteOut(document, kind)});
    }
    sources.push_back({"latin1.itn", "-370380|4041680|Estaci\xF3n|2\r\n0|0|Plaza|0\r\n"});
    // Coordinate values longer than the buffer between reader and writer holds as they stand.
    const std::string blanks(300, ' ');
    sources.push_back({"long-values.gpx", "<gpx><wpt lat=\"" + blanks + "40.5" + blanks + "\" lon=\"-3.25\"><name>A</name>"
                                          "</wpt><wpt lat=\"1\" lon=\"" + blanks + "x\"><name>B</name></wpt></gpx>"});
    sources.push_back({"points.gpi", test::Header() + test::Record(493792987, 24508992, "Estaci\xF3n") +
                                         test::Record(0, 0, "Plaza") + test::Trailer});
    sources.push_back({"MapSettings.cfg", "x" + test::LocationRecord(test::FavoriteRecord, 489355, 5237187, "Casa") +
                                              test::LocationRecord(test::FavoriteRecord, 489355, 5237187, "Casa")});
    return sources;
}

FileKind ReadKindOf(const std::string& name) {
    return name == "MapSettings.cfg" ? FileKind::Favorites : OpenKindFromPath(FromUtf8(name));
}

// What Open followed by Save writes.
std::string ThroughTable(const std::u16string& path, FileKind kind, FileKind target, const Options& options) {
    Document document;
    document.options = options;
    DropDuplicates ui;
    if (!RunFileOperation(document, ui, {FileOperation::Open, path, kind})) return "open failed";
    return test::WriteOut(document, target);
}

std::string Streamed(const std::u16string& path, FileKind kind, FileKind target, const Options& options,
                     StreamOutcome* outcome = nullptr) {
    StringSink out;
    DropDuplicates ui;
    const StreamOutcome result = ConvertStreaming({path, kind, false, target, u"out"}, options, ui, out);
    if (outcome) *outcome = result;
    return result.readFailure ? "open failed" : out.bytes();
}

TEST(StreamConversion, WritesTheBytesOfOpenAndSaveForEveryKindAndEncoding) {
    test::TempFolder folder;
    Options dms;
    dms.set(Option::DmsFormat, true);
    dms.set(Option::CompassDirection, true);
    Options checkName;
    checkName.set(Option::CheckName, true);
    for (const Source& source : ReferenceSet()) {
        folder.write(source.name, source.bytes);
        const std::u16string path = folder.file16(source.name);
        const FileKind kind = ReadKindOf(source.name);
        for (const Options& options : {Options(), dms, checkName})
            for (const FileKind target : Targets) {
                SCOPED_TRACE(source.name + " as " + ToUtf8(ExtensionOfKind(target)) + std::to_string(static_cast<int>(target.encoding)));
                const std::string expected = ThroughTable(path, kind, target, options);
                ASSERT_NE(expected, "open failed");
                EXPECT_EQ(Streamed(path, kind, target, options), expected);
            }
    }
}

TEST(StreamConversion, ReportsWhatTheReadReports) {
    test::TempFolder folder;
    folder.write("bad.gpx", "<gpx><wpt lat=\"1\" lon=\"2\"><name>A</name></wpt><wpt lat='1'></gpx>");
    folder.write("routes.gpx", "<gpx><rte><rtept lat=\"1\" lon=\"2\"/></rte></gpx>");
    folder.write("twice.csv", "1,2,A\r\n3,4,A\r\n5,6,B\r\n");
    Options checkName;
    checkName.set(Option::CheckName, true);
    StreamOutcome outcome;
    Streamed(folder.file16("bad.gpx"), FileKind::Gpx, FileKind::Itn, {}, &outcome);
    EXPECT_EQ(outcome.readFailure, (FileMessage{TextId::FileContentWrong, folder.file16("bad.gpx")}));
    Streamed(folder.file16("missing.gpx"), FileKind::Gpx, FileKind::Itn, {}, &outcome);
    EXPECT_EQ(outcome.readFailure, (FileMessage{TextId::FileCannotOpen, folder.file16("missing.gpx")}));
    Streamed(folder.file16("routes.gpx"), FileKind::Gpx, FileKind::Itn, {}, &outcome);
    EXPECT_TRUE(outcome.onlyRoutesOrTracks);
    EXPECT_EQ(Streamed(folder.file16("twice.csv"), FileKind::Csv, FileKind{FileFormat::Txt, TextEncoding::Utf8}, checkName, &outcome),
              "\xEF\xBB\xBF" "A\t1.00000\t2.00000\t2\r\nB\t5.00000\t6.00000\t2\r\n");
    EXPECT_EQ(outcome.dropped, 1);
}

// Fails every write after the first `good` bytes.
class FailingSink final : public ByteSink {
public:
    explicit FailingSink(std::size_t good) : good_(good) {}
    bool write(std::string_view bytes) override {
        written_ += bytes.size();
        return written_ <= good_;
    }

private:
    std::size_t good_;
    std::size_t written_ = 0;
};

// Many more entries than the buffer holds, over several megabytes, so that both ends wait for each
// other and the pages behind the reader are given back.
std::string LargeGpx(int count) {
    std::string text = "<gpx>\n";
    for (int i = 0; i < count; ++i)
        text += "<wpt lat=\"" + std::to_string(36 + i % 7) + ".123456\" lon=\"-" + std::to_string(i % 9) +
                ".654321\">\n  <name>Punto n\xC3\xBAmero " + std::to_string(i) + " &amp; m\xC3\xA1s</name>\n</wpt>\n";
    return text + "</gpx>\n";
}

TEST(StreamConversion, KeepsEveryEntryOfALargeFileAndStopsTheReaderWhenTheWriteFails) {
    test::TempFolder folder;
    folder.write("large.gpx", LargeGpx(40000));
    const std::u16string path = folder.file16("large.gpx");
    for (const FileKind target : {FileKind::Itn, FileKind{FileFormat::Csv, TextEncoding::Unicode}})
        EXPECT_EQ(Streamed(path, FileKind::Gpx, target, {}), ThroughTable(path, FileKind::Gpx, target, {}));

    FailingSink failing(1000);
    UiPort ui;
    const StreamOutcome outcome = ConvertStreaming({path, FileKind::Gpx, false, FileKind::Kml, u"out"}, {}, ui, failing);
    EXPECT_EQ(outcome.readFailure, std::nullopt);
    EXPECT_EQ(outcome.writeFailure, (FileMessage{TextId::DiskWriteDenied, u"out"}));
}

}  // namespace
}  // namespace wayloom
