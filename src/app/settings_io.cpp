// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings_io.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "base/string_table.h"
#include "base/text_codec.h"

namespace wayloom {

namespace {

constexpr std::string_view OptionsSection = "Options";
constexpr std::string_view WindowSection = "Window";
constexpr std::string_view FontSection = "Font";

// Flags and one-digit numbers are written as one digit.
void WriteDigit(SettingsProfile& profile, std::string_view section, std::string_view key, int value) {
    profile.writeString(section, key, std::u16string(1, static_cast<char16_t>(u'0' + value)));
}

bool ReadFlag(const SettingsProfile& profile, std::string_view section, std::string_view key, bool defaultValue) {
    return profile.readInt(section, key, defaultValue ? 1 : 0) != 0;
}

int InRangeOr(int value, int low, int high, int fallback) { return value >= low && value <= high ? value : fallback; }

std::string RecentKey(int number) { return "Recent List " + std::to_string(number); }
std::string CustomColourKey(int index) { return "Toolbar Bkgnd " + std::to_string(index); }

Colour ReadColour(const SettingsProfile& profile, std::string_view section, std::string_view key, Colour fallback) {
    // The top byte has no meaning in the stored layout; a hand-edited value keeps its colour bytes.
    return static_cast<Colour>(profile.readInt(section, key, static_cast<int>(fallback))) & 0xFFFFFF;
}

}  // namespace

void ReadSettings(const SettingsProfile& profile, Session& session) {
    Options& options = session.document.options;
    for (int i = 0; i < OptionCount; ++i) options.flags[static_cast<std::size_t>(i)] = ReadOption(profile, Option(i));
    options.fileCount = InRangeOr(profile.readInt(OptionsSection, "File Count", 7), 1, MaxRecentFiles, 7);
    options.backupInterval = InRangeOr(profile.readInt(OptionsSection, "Backup Interval", 10), 1, 99, 10);
    options.mapLanguage = std::clamp(profile.readInt(OptionsSection, "Google Maps Lang", 0), 0, 8);
    options.toolbarSpacing = std::clamp(profile.readInt(OptionsSection, "Toolbar Spacing", 0), 0, 9);
    options.deviceLimit = ValidDeviceLimit(profile.readInt(OptionsSection, "Device Limit", DefaultDeviceLimit));
    session.document.adjacentDistance = ReadFlag(profile, OptionsSection, "Adjacent Distance", true) ? 1 : 0;
    session.recentFiles.clear();
    if (options[Option::RecentFile]) session.recentFiles = ReadRecentFiles(profile, options.fileCount);
}

bool ReadOption(const SettingsProfile& profile, Option option) {
    const OptionKey& key = OptionKeys[static_cast<std::size_t>(option)];
    return ReadFlag(profile, OptionsSection, key.key, key.defaultValue);
}

RecentFiles ReadRecentFiles(const SettingsProfile& profile, int fileCount) {
    RecentFiles list;
    for (int i = 0; i < fileCount; ++i) {
        std::u16string path = profile.readString(OptionsSection, RecentKey(i + 1), {}, MaxProfilePath);
        if (path.empty()) break;
        list.push_back(std::move(path));
    }
    return list;
}

void WriteSettings(SettingsProfile& profile, const Options& options, int adjacentDistance,
                   const RecentFiles& recentFiles) {
    for (int i = 0; i < OptionCount; ++i)
        WriteDigit(profile, OptionsSection, OptionKeys[i].key, options.flags[static_cast<std::size_t>(i)] ? 1 : 0);
    WriteDigit(profile, OptionsSection, "Adjacent Distance", adjacentDistance ? 1 : 0);
    WriteRecentFiles(profile, options, recentFiles);
    if (options[Option::BackupFile]) profile.writeInt(OptionsSection, "Backup Interval", options.backupInterval);
    WriteDigit(profile, OptionsSection, "Google Maps Lang", options.mapLanguage);
    WriteDigit(profile, OptionsSection, "Toolbar Spacing", options.toolbarSpacing);
    profile.writeInt(OptionsSection, "Device Limit", options.deviceLimit);
}

void WriteSettings(SettingsProfile& profile, const Session& session) {
    WriteSettings(profile, session.document.options, session.document.adjacentDistance, session.recentFiles);
}

void WriteRecentFiles(SettingsProfile& profile, const Options& options, const RecentFiles& recentFiles) {
    if (!options[Option::RecentFile]) return;
    WriteDigit(profile, OptionsSection, "File Count", options.fileCount);
    for (std::size_t i = 0; i < recentFiles.size(); ++i)
        profile.writeString(OptionsSection, RecentKey(static_cast<int>(i) + 1), recentFiles[i]);
}

ToolbarColours ReadToolbarColours(const SettingsProfile& profile) {
    ToolbarColours colours;
    colours.toolbar = ReadColour(profile, OptionsSection, "Toolbar Bkgnd", DefaultToolbarColour);
    colours.chosen = profile.hasKey(OptionsSection, "Toolbar Bkgnd");
    for (int i = 0; i < CustomColourCount; ++i)
        colours.custom[static_cast<std::size_t>(i)] =
            ReadColour(profile, OptionsSection, CustomColourKey(i), DefaultToolbarColour);
    return colours;
}

void WriteToolbarColour(SettingsProfile& profile, Colour colour) {
    profile.writeInt(OptionsSection, "Toolbar Bkgnd", colour);
}

void WriteCustomColours(SettingsProfile& profile, const std::array<Colour, CustomColourCount>& custom) {
    for (int i = 0; i < CustomColourCount; ++i)
        profile.writeInt(OptionsSection, CustomColourKey(i), custom[static_cast<std::size_t>(i)]);
}

std::optional<ToolbarButtons> ReadToolbarButtons(const SettingsProfile& profile) {
    const std::u16string text = profile.readString(OptionsSection, "Toolbar Button", {}, 256);
    if (text.empty()) return std::nullopt;
    return ParseToolbarButtons(text);
}

void WriteToolbarButtons(SettingsProfile& profile, const ToolbarButtons& buttons) {
    profile.writeString(OptionsSection, "Toolbar Button", FormatToolbarButtons(buttons));
}

void DeleteToolbarButtons(SettingsProfile& profile) { profile.deleteKey(OptionsSection, "Toolbar Button"); }

FontSettings ReadFontSettings(const SettingsProfile& profile) {
    FontSettings font;
    font.name = profile.readString(FontSection, "Name", {}, 31);
    if (!font.name.empty()) {
        font.height = profile.readInt(FontSection, "Height", 0);
        font.weight = profile.readInt(FontSection, "Weight", 400);
        font.italic = ReadFlag(profile, FontSection, "Italic", false);
        font.colour = ReadColour(profile, FontSection, "Color", 0);
    }
    font.picture = profile.readString(FontSection, "Bkgnd", {}, MaxProfilePath);
    font.usePicture = ReadFlag(profile, FontSection, "Use Bkgnd", false);
    return font;
}

void WriteFontSettings(SettingsProfile& profile, const FontSettings& font) {
    profile.writeString(FontSection, "Name", font.name);
    profile.writeInt(FontSection, "Height", font.height);
    profile.writeInt(FontSection, "Weight", font.weight);
    WriteDigit(profile, FontSection, "Italic", font.italic ? 1 : 0);
    profile.writeInt(FontSection, "Color", font.colour);
    if (IsExistingFile(font.picture)) profile.writeString(FontSection, "Bkgnd", font.picture);
    WriteDigit(profile, FontSection, "Use Bkgnd", font.usePicture ? 1 : 0);
}

StoredPlacement ReadStoredPlacement(const SettingsProfile& profile) {
    const auto read = [&](std::string_view key) -> std::optional<int> {
        // An empty value reads as absent, as the profile's integer read gives the default for it.
        if (profile.readString(WindowSection, key, {}, 32).empty()) return std::nullopt;
        return profile.readInt(WindowSection, key, 0);
    };
    return {read("Left"), read("Top"), read("Width"), read("Height"), read("Show")};
}

void WriteWindowPlacement(SettingsProfile& profile, const WindowPlacement& placement) {
    profile.writeInt(WindowSection, "Left", placement.x);
    profile.writeInt(WindowSection, "Top", placement.y);
    profile.writeInt(WindowSection, "Width", placement.width);
    profile.writeInt(WindowSection, "Height", placement.height);
    WriteDigit(profile, WindowSection, "Show", std::clamp(placement.show, 0, 9));
}

int ReadMapPaneWidth(const SettingsProfile& profile, int defaultWidth) {
    return profile.readInt(WindowSection, "IE Pane", defaultWidth);
}

void WriteMapPaneWidth(SettingsProfile& profile, int width) {
    if (width != 0) profile.writeInt(WindowSection, "IE Pane", width);
}

void WriteProfileSection(SettingsProfile& profile, std::u16string_view version, std::u16string_view company,
                         std::u16string_view writtenBy, std::u16string_view translatedBy) {
    constexpr std::string_view section = "Profile";
    profile.writeString(section, "Product", Text(TextId::ProductName));
    profile.writeString(section, "Version", version);
    profile.writeString(section, "Company", company);
    profile.writeString(section, "Written by", writtenBy);
    profile.writeString(section, "Translated by", translatedBy);
}

ServiceSettings ReadServiceSettings(const SettingsProfile& profile) {
    ServiceSettings services;
    const auto value = [&](std::string_view key) { return profile.readString("Services", key, {}, MaxProfilePath); };
    const auto read = [&](std::string_view key, std::u16string& address) {
        if (std::u16string text = value(key); !text.empty()) address = std::move(text);
    };
    const auto readUtf8 = [&](std::string_view key, std::string& address) {
        if (const std::u16string text = value(key); !text.empty()) address = ToUtf8(text);
    };
    MapServices& map = services.map;
    read("Map Tiles", map.tiles[0]);
    read("Topo Tiles", map.tiles[1]);
    read("Cycle Tiles", map.tiles[2]);
    read("Nominatim", map.nominatim);
    read("Wikipedia", map.wikipedia);
    read("Elevation", map.elevation);

    OnlineServices& online = services.online;
    const auto google = [&](std::string_view key) {
        std::string name = ToUtf8(value(key));
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        return name == "google";
    };
    if (google("Address Provider")) online.addressProvider = AddressProvider::Google;
    if (google("Route Provider")) online.routeProvider = RouteProvider::Google;
    readUtf8("Nominatim", online.nominatim);
    readUtf8("Google Maps", online.google);
    readUtf8("Google Key", online.googleKey);
    readUtf8("Ephemeris", online.ephemeris);
    readUtf8("Version File", online.versionFile);
    if (!profile.path().empty()) online.addressCache = profile.path().parent_path() / "wayloom-addresses.txt";

    if (const std::u16string routing = ReadRoutingHost(profile); !routing.empty()) {
        map.osrm = routing;
        online.routeOsrm = ToUtf8(routing);
    }
    return services;
}

std::u16string ReadRoutingHost(const SettingsProfile& profile) {
    // "OSRM" is the documented key; "Route OSRM", once "Auto Ruta..."'s own, keeps older profiles
    // working where they set nothing else.
    std::u16string routing = profile.readString("Services", "OSRM", {}, MaxProfilePath);
    if (routing.empty()) routing = profile.readString("Services", "Route OSRM", {}, MaxProfilePath);
    return routing;
}

int ReadInsertListIndex(const SettingsProfile& profile) {
    return std::clamp(profile.readInt("Base Points", "Insert List", 1), 1, 100) - 1;
}

namespace {
constexpr std::string_view BasePoints = "Base Points";
std::string BasePlaceKey(int number) { return "BP List " + std::to_string(number); }
}  // namespace

std::optional<std::u16string> ReadStoredBasePlace(const SettingsProfile& profile, int number) {
    const std::string key = BasePlaceKey(number);
    if (!profile.hasKey(BasePoints, key)) return std::nullopt;
    std::u16string value = profile.readString(BasePoints, key, {}, 303);
    if (value.empty()) return std::nullopt;
    return value;
}

std::vector<std::u16string> ReadStoredBasePlaces(const SettingsProfile& profile) {
    std::vector<std::u16string> values;
    for (int number = 1; number <= 100; ++number) {
        std::optional<std::u16string> value = ReadStoredBasePlace(profile, number);
        if (!value) break;
        values.push_back(std::move(*value));
    }
    return values;
}

void WriteStoredBasePlaces(SettingsProfile& profile, const std::vector<std::u16string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) profile.writeString(BasePoints, BasePlaceKey(static_cast<int>(i) + 1), values[i]);
    // Every older key goes, not only those up to the first gap.
    for (int number = static_cast<int>(values.size()) + 1; number <= 100; ++number)
        if (profile.hasKey(BasePoints, BasePlaceKey(number))) profile.deleteKey(BasePoints, BasePlaceKey(number));
}

void WriteInsertListIndex(SettingsProfile& profile, int index) { profile.writeInt(BasePoints, "Insert List", index + 1); }

std::pair<int, int> ReadBasePointsSize(const SettingsProfile& profile) {
    return {profile.readInt(BasePoints, "Width", 360), profile.readInt(BasePoints, "Height", 360)};
}

void WriteBasePointsSize(SettingsProfile& profile, int width, int height) {
    profile.writeInt(BasePoints, "Width", width);
    profile.writeInt(BasePoints, "Height", height);
}

std::uint32_t ReadLastNotify(const SettingsProfile& profile) {
    return static_cast<std::uint32_t>(profile.readInt("Profile", "Last Notify", 0));
}

void WriteLastNotify(SettingsProfile& profile, std::uint32_t stamp) { profile.writeInt("Profile", "Last Notify", stamp); }

}  // namespace wayloom
