// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/convert_arguments.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "base/string_table.h"
#include "files/folder_conversion.h"
#include "formats/file_formats.h"

namespace wayloom {

// One usage line for each ConvertMode that ParseConvertArguments can choose (convert, dump, sheet,
// folder, help or version), with optional options in brackets; the raw string keeps the line
// breaks and the indentation exactly as printed.
const char ConvertSynopsis[] = R"(Usage:
  wayloom-convert INPUT OUTPUT [--from KIND] [--as KIND] [--encoding ansi|unicode|utf8]
                  [--check-name] [--favorites-all] [--take waypoints|routes|tracks[:N]]
                  [--limit 48|100|255] [--split]
  wayloom-convert --dump INPUT [--from KIND] [--check-name] [--favorites-all]
                  [--take waypoints|routes|tracks[:N]] [--limit 48|100|255]
  wayloom-convert --sheet INPUT [--from KIND] [--depart "YYYY-MM-DD HH:MM"] [--stop MINUTES]
                  [--speed KMH] [--offline]
  wayloom-convert --folder DIR --to KIND [--overwrite|--keep]
  wayloom-convert --help | --version
)";

// The raw string begins with a line break, so printed after ConvertSynopsis it leaves one blank
// line between the two texts.
const char ConvertDetails[] = R"(
INPUT is read as Open reads it, by its extension: itn, kml, gpx, gpi, csv, asc, poi, and anything
else as tab-separated txt; a file named MapSettings.cfg is read as the device's Favorites.
OUTPUT is written as Save As writes it, by its extension: itn, kml, gpx; gpi becomes itn (the
extension is replaced); csv, asc, poi and any other extension are delimited text in the encoding
given by --encoding (default ansi, that is Windows-1252).

  -                 as INPUT: standard input, read as --from says (required), copied first
                    into a nameless file in $TMPDIR (else /tmp), 4 GiB at most;
                    as OUTPUT: standard output, written as --as says (itn when not given)
  --from KIND       read INPUT as KIND whatever its name: itn, kml, gpx, gpi, csv, asc, poi, txt
  --as KIND         write OUTPUT as KIND whatever its name: itn, kml, gpx, gpx-route (the entries
                    as one GPX route), csv, asc, poi, txt
  --check-name      drop entries whose name is already in the table ("Eliminar Todo")
  --favorites-all   with MapSettings.cfg: also the home and the recent destinations
  --take WHAT       what of a gpx or kml INPUT becomes entries: waypoints (the default), routes
                    (every route point in file order; a Garmin via point is a destination, a
                    shaping point a waypoint; unmarked, a route's last point is a destination,
                    its other points waypoints) or tracks[:N] (every track joined in file order
                    into one line, thinned to the N points, 2 to 1000, default the --limit, that follow
                    it most closely; the last a destination). A point without a name is named
                    after its route or track ("Ruta 2", "Track 1" when it has no name) and its
                    number: "Costa - 07". Points with unreadable coordinates are passed over,
                    with a note; so is a file without routes or tracks. Not with --check-name
  --limit N         the entries of an itinerary the device uses: 48 (the default), 100 or 255
  --split           write OUTPUT (an itn file) as legs of at most --limit entries each, the last
                    entry of one repeated as the first of the next and each ending at a
                    destination: OUTPUT's name with -01, -02 ... before .itn, in OUTPUT's folder
                    (one file when the itinerary fits); existing legs are replaced
  --dump            print the rows read, one per line: NAME, LNG, LAT, MARK separated by tabs,
                    coordinates in five decimals with a sign, an empty field for an empty cell
  --sheet           print the trip sheet of the itinerary read as CSV (UTF-8): one line per leg
                    (entry to next entry) with its distance, driving time, running totals, the
                    arrival at its end and the departure after the stop there, then the totals.
                    The road figures come from the OSRM host the program's profile names
                    (section Services, key OSRM), asked as the window asks it: at most 100
                    points a request, one request a second. Without such a host, and for the
                    legs it does not give, a leg is an estimate, the straight-line distance at
                    the average speed (marked "estimadas", with a note saying why); a leg with
                    an entry without coordinates counts 0 ("sin coordenadas")
  --depart WHEN     with --sheet: the departure, "YYYY-MM-DD HH:MM" on the 24-hour clock
                    (default: the next full hour)
  --stop MINUTES    with --sheet: the stop at each destination, 0 to 1440 (default 15; 0 at
                    waypoints)
  --speed KMH       with --sheet: the average speed of the estimates, 5 to 250 km/h (default 60)
  --offline         with --sheet: ask no routing host, every leg an estimate
  --folder DIR      convert every file of DIR; KIND is itn (every kml, gpx, gpi, csv, asc, poi and
                    txt file into itn) or the target for every itn file: kml, gpx, or csv, asc,
                    poi or txt followed by -ansi, -unicode or -utf8 (for example csv-utf8)
  --overwrite       with --folder: replace existing output files (never a link, a read-only
                    file or anything but a regular file: those are passed over and named)
  --keep            with --folder: keep every output that exists, a read-only one too, and
                    pass over its source (without either, an existing output stops the run)
  --help            print this help
  --version         print the version

Nothing is asked before OUTPUT is written; what it could not hold is told on standard error
afterwards, with the first names: the entries of an ITN OUTPUT beyond --limit, and the names with
characters an ansi OUTPUT lacks (written as ?); the status stays 0. A read-only OUTPUT is not
replaced; an OUTPUT that is a link is written through to its file, as Save does. An OUTPUT that is
INPUT itself (by any path or link, or as the file standard input comes from) is replaced only when
the reading kept all it holds: not a GPX or KML file with routes, tracks or other data, a delimited
file with more columns or lines passed over, the device's Favorites or a GPI file, nor with --take.
A GPX or KML file that holds only routes or tracks gives no entries (without --take); a note on
standard error says so. Messages go to standard error in UTF-8; with --folder each begins with DIR.
Exit status: 0 success, 1 the operation failed or stopped early, or --folder passed files over,
2 usage error.
)";

namespace {

// The match is exact and case-sensitive: "UTF8" or "utf-8" give nullopt, which
// ParseConvertArguments reports as "unknown encoding".
std::optional<TextEncoding> EncodingValue(const std::string& name) {
    if (name == "ansi") return TextEncoding::Ansi;
    if (name == "unicode") return TextEncoding::Unicode;
    if (name == "utf8") return TextEncoding::Utf8;
    return std::nullopt;
}

// --from KIND: a format Open offers, by its name.
std::optional<FileKind> ReadKind(const std::string& word) {
    // Only rows with an open filter count, and the UTF-8 form of each row's name must equal the
    // word exactly; the first matching row gives the kind.
    for (const FileFormatRow& row : FileFormatRows())
        if (row.openFilter && ToUtf8(NameOf(row)) == word) return FileKind{row.format};
    return std::nullopt;
}

// --as KIND: a format that has a writer, by its name, in `encoding`.
std::optional<FileKind> WriteKind(const std::string& word, TextEncoding encoding) {
    // KindIn joins the row's format with the encoding, so --encoding must already be parsed when
    // this is called; ParseConvertArguments reads it first for that reason.
    for (const FileFormatRow& row : FileFormatRows())
        if (row.write && ToUtf8(NameOf(row)) == word) return KindIn(row.format, encoding);
    return std::nullopt;
}

// --to KIND as an index of the conversion targets, or -1 for itn.
std::optional<int> TargetIndex(const std::string& kind) {
    // itn has no entry among the conversion targets, so -1 stands for it and ParseConvertArguments
    // turns it into toItn.
    if (kind == "itn") return -1;
    for (std::size_t i = 0; i < ConversionTargets().size(); ++i) {
        // A target text with an encoding in parentheses becomes "name-encoding": for "csv
        // (UTF-8)", open is 3, the substring from 5 of length 11-3-3 = 5 is "UTF-8", lowercased to
        // "utf-8", then renamed "utf8", giving "csv-utf8". A text without " (" is compared as it
        // stands.
        std::string name = ToUtf8(Text(ConversionTargets()[i].text));  // "kml", "csv (UTF-8)" ...
        if (const std::size_t open = name.find(" ("); open != std::string::npos) {
            std::string encoding = name.substr(open + 2, name.size() - open - 3);
            for (char& c : encoding) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (encoding == "utf-8") encoding = "utf8";
            name = name.substr(0, open) + "-" + encoding;
        }
        // The first target whose rewritten text equals the word wins; its position is the index
        // returned.
        if (name == kind) return static_cast<int>(i);
    }
    return std::nullopt;
}

// --take WHAT into `arguments`; false when it is none of the values.
bool TakeValue(const std::string& word, ConvertArguments& arguments) {
    // These two words settle `take` on their own; trackEntries keeps whatever --limit or its
    // default gave it.
    if (word == "waypoints" || word == "routes") {
        arguments.take = word == "routes" ? PathTake::Routes : PathTake::Waypoints;
        return true;
    }
    // Any word starting with "tracks" reaches here and sets Tracks at once; a malformed suffix
    // still returns false, and the caller then refuses the whole command line.
    if (!word.starts_with("tracks")) return false;
    arguments.take = PathTake::Tracks;
    if (word == "tracks") return true;
    // The part after "tracks" must be ':' plus 1 to 4 digits, so stoul never sees more than 9999;
    // "tracks:500" gives 500, while "tracks:1" and "tracks:5000" pass the digit test but fail the
    // range 2 to 1000.
    const std::string count = word.substr(6);
    if (count.size() < 2 || count.size() > 5 || count[0] != ':' ||
        !std::all_of(count.begin() + 1, count.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    arguments.trackEntries = std::stoul(count.substr(1));
    return arguments.trackEntries >= 2 && arguments.trackEntries <= 1000;
}

// Decimal digits, with one decimal point when `fraction`; nullopt for anything else.
std::optional<double> Number(const std::string& word, bool fraction) {
    // The length cap of 8 keeps stod within range, and since neither a sign nor an exponent is
    // allowed, the smallest value is 0; "12.5" passes only with `fraction`, "5." and ".5" never
    // do.
    if (word.empty() || word.size() > 8 || word.front() == '.' || word.back() == '.') return std::nullopt;
    if (std::count(word.begin(), word.end(), '.') > (fraction ? 1 : 0)) return std::nullopt;
    if (!std::all_of(word.begin(), word.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; })) return std::nullopt;
    return std::stod(word);
}

}  // namespace

// Works in two passes: the loop only sorts words into flags, valued options and paths; the checks
// after it decide the mode. The first failed check ends the parse, so the arguments returned with
// an error may be partly filled.
ParsedArguments ParseConvertArguments(const std::vector<std::string>& words) {
    ParsedArguments parsed;
    ConvertArguments& a = parsed.arguments;
    // Stores the reason and returns a copy of `parsed` as it stands, so each check can end the
    // parse with a single return.
    auto refuse = [&](std::string error) {
        parsed.error = std::move(error);
        return parsed;
    };
    std::vector<std::string> paths;
    std::optional<std::string> encoding, from, as, folder, to, take, limit, depart, stop, speed;
    bool dump = false, sheet = false, help = false, version = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // Set only for options that take a value: it then points to the optional string that
        // receives the next word.
        std::optional<std::string>* value = nullptr;
        // "-h" counts as --help. A lone "-" is not taken as an option, because the unknown-option
        // test needs more than one character, so it joins the paths as a standard stream. Paths
        // keep their order: the first is INPUT, the second OUTPUT.
        if (word == "--help" || word == "-h") help = true;
        else if (word == "--version") version = true;
        else if (word == "--dump") dump = true;
        else if (word == "--sheet") sheet = true;
        else if (word == "--check-name") a.checkName = true;
        else if (word == "--favorites-all") a.favoritesAll = true;
        else if (word == "--overwrite") a.overwrite = true;
        else if (word == "--keep") a.keep = true;
        else if (word == "--split") a.split = true;
        else if (word == "--offline") a.offline = true;
        else if (word == "--encoding") value = &encoding;
        else if (word == "--from") value = &from;
        else if (word == "--as") value = &as;
        else if (word == "--folder") value = &folder;
        else if (word == "--to") value = &to;
        else if (word == "--take") value = &take;
        else if (word == "--limit") value = &limit;
        else if (word == "--depart") value = &depart;
        else if (word == "--stop") value = &stop;
        else if (word == "--speed") value = &speed;
        else if (word.size() > 1 && word.front() == '-') return refuse("unknown option: " + word);
        else paths.push_back(word);
        if (!value) continue;
        // Each valued option may appear once; a repeat is refused rather than replacing the first
        // value.
        if (*value) return refuse(word + " given twice");
        // The value is the next word taken as it is, even when it starts with "-": "--from --as"
        // reads "--as" as the kind.
        if (i + 1 >= words.size()) return refuse(word + " needs a value");
        *value = words[++i];
    }
    // Help and version skip every later check, so "--help" with conflicting options still prints
    // help; when both are given, help wins. Errors found in the loop, though, still come first.
    if (help || version) {
        a.mode = help ? ConvertMode::Help : ConvertMode::Version;
        return parsed;
    }

    // Parsed before --as because WriteKind applies the encoding to the kind it returns.
    if (encoding) {
        const std::optional<TextEncoding> value = EncodingValue(*encoding);
        if (!value) return refuse("unknown encoding: " + *encoding);
        a.encoding = *value;
    }
    // The kind is assigned inside the condition; an unknown name leaves nullopt there and refuses.
    if (from && !(a.from = ReadKind(*from))) return refuse("unknown kind: " + *from);
    if (as && !(a.as = WriteKind(*as, a.encoding))) return refuse("unknown kind: " + *as);
    if (limit) {
        // A word that is not 1 to 3 digits becomes 0 and faces the same test, so stoi never sees a
        // longer or empty word; the value is accepted only when ValidDeviceLimit returns it
        // unchanged.
        const int value = std::all_of(limit->begin(), limit->end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                                  !limit->empty() && limit->size() < 4
                              ? std::stoi(*limit)
                              : 0;
        if (ValidDeviceLimit(value) != value) return refuse("--limit is 48, 100 or 255: " + *limit);
        a.limit = value;
        // The limit also becomes the default track count; --take is read after this, so "tracks:N"
        // overrides it and a bare "tracks" keeps the limit.
        a.trackEntries = static_cast<std::size_t>(value);
    }
    if (take && !TakeValue(*take, a)) return refuse("--take needs waypoints, routes or tracks[:N] with N from 2 to 1000: " + *take);

    // These four options are refused without --sheet before any of their values is examined.
    if ((depart || stop || speed || a.offline) && !sheet)
        return refuse("--depart, --stop, --speed and --offline go with --sheet");
    if (depart && !(a.depart = ParseClockTime(*depart)))
        return refuse("--depart needs \"YYYY-MM-DD HH:MM\": " + *depart);
    if (stop) {
        const std::optional<double> value = Number(*stop, false);
        // No decimal point is allowed, so the cast to int is exact; 0 is accepted.
        if (!value || *value > 1440) return refuse("--stop is 0 to 1440 minutes: " + *stop);
        a.stop = static_cast<int>(*value);
    }
    if (speed) {
        const std::optional<double> value = Number(*speed, true);
        // A decimal point is allowed here, so "62.5" is a valid speed.
        if (!value || *value < 5 || *value > 250) return refuse("--speed is 5 to 250 km/h: " + *speed);
        a.speed = *value;
    }
    // The trip sheet keeps only its own options and --check-name and --favorites-all; output stays
    // empty.
    if (sheet) {
        if (folder || dump || a.split || to || a.overwrite || a.keep || encoding || as || take || limit)
            return refuse(
                "--sheet takes only INPUT, --from, --check-name, --favorites-all, --depart, --stop, --speed and --offline");
        if (paths.size() != 1) return refuse("--sheet takes one INPUT");
        a.mode = ConvertMode::Sheet;
        a.input = paths[0];
        // A standard stream has no name to show its kind, so --from must give it.
        if (a.input == StandardStream && !a.from) return refuse("- as INPUT needs --from KIND");
        return parsed;
    }

    if (folder) {
        // The target is looked up before the --to check, but it is used only after that check has
        // passed, so a missing --to is reported first.
        const std::optional<int> target = to ? TargetIndex(*to) : std::nullopt;
        if (!to) return refuse("--folder needs --to KIND");
        if (!target) return refuse("unknown kind: " + *to);
        if (!paths.empty()) return refuse("--folder takes no INPUT or OUTPUT: " + paths.front());
        if (dump || encoding || from || as || take || limit || a.split || a.checkName || a.favoritesAll)
            return refuse("--folder takes only --to, --overwrite or --keep");
        if (a.overwrite && a.keep) return refuse("--overwrite and --keep exclude each other");
        a.mode = ConvertMode::Folder;
        a.folder = *folder;
        a.toItn = *target < 0;
        // With itn, target is not an index of the --to word; it holds DefaultConversionTarget.
        a.target = a.toItn ? DefaultConversionTarget : *target;
        return parsed;
    }
    if (to) return refuse("--to goes with --folder");
    if (a.overwrite || a.keep) return refuse("--overwrite and --keep go with --folder");
    // Dump prints to standard output, so it takes INPUT alone and output stays empty.
    if (dump) {
        if (paths.size() != 1) return refuse("--dump takes one INPUT");
        if (encoding || as) return refuse("--dump writes no OUTPUT: no --encoding or --as");
        a.mode = ConvertMode::Dump;
    } else if (paths.size() != 2) {
        return refuse(paths.size() < 2 ? "INPUT and OUTPUT expected" : "one INPUT and one OUTPUT expected");
    } else {
        a.output = paths[1];
    }
    a.input = paths[0];
    // The same rule as for the sheet, for the convert and dump modes.
    if (a.input == StandardStream && !a.from) return refuse("- as INPUT needs --from KIND");
    if (a.split) {
        if (dump) return refuse("--split writes files: not with --dump");
        if (take) return refuse("--split goes without --take");
        if (a.output == StandardStream) return refuse("--split writes files: not - as OUTPUT");
        // The kind comes from --as when given, otherwise from OUTPUT's name with the chosen
        // encoding; only an itn result passes.
        const FileKind kind = a.as.value_or(SaveTargetFromPath(FromUtf8(a.output), a.encoding).kind);
        if (kind != FileKind::Itn) return refuse("--split writes itn files: " + a.output);
    }
    // take differs from Waypoints only after TakeValue ran, that is, when --take was given, so
    // *take holds a value here. The kind comes from --from, otherwise from INPUT's name.
    if (a.take != PathTake::Waypoints) {
        const FileKind kind = a.from.value_or(OpenKindFromPath(FromUtf8(a.input)));
        if (kind != FileKind::Gpx && kind != FileKind::Kml) return refuse("--take " + *take + " needs a gpx or kml INPUT");
        if (a.checkName) return refuse("--take " + *take + " goes without --check-name");
    }
    // Reached only in Convert mode (the default) or Dump mode, with input, and output for Convert,
    // set.
    return parsed;
}

}  // namespace wayloom
