// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup_values.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "base/text_codec.h"

namespace wayloom {

std::u16string StartupPathFromCommandLine(std::u16string_view commandLine) {
    if (commandLine.empty() || commandLine.front() != u'"') return std::u16string(commandLine);
    std::u16string_view rest = commandLine.substr(1);
    const std::size_t last = rest.rfind(u'"');
    return std::u16string(last == std::u16string_view::npos ? rest : rest.substr(0, last));
}

PathState PathStateOf(const std::u16string& path) {
    namespace fs = std::filesystem;
    const std::string utf8 = ToUtf8(path);
    std::error_code error;
    const fs::file_status status = fs::status(utf8, error);
    if (status.type() == fs::file_type::not_found) return PathState::Missing;
    if (error) return PathState::Unreadable;  // a folder on the way that may not be searched
    if (fs::is_directory(status)) return PathState::Folder;
    return access(utf8.c_str(), R_OK) == 0 ? PathState::File : PathState::Unreadable;
}

StartupCommandLine ReadStartupCommandLine(const std::vector<std::u16string>& arguments,
                                          const std::function<bool(const std::u16string&)>& exists) {
    StartupCommandLine result;
    if (arguments.empty()) return result;
    std::u16string joined;
    for (const std::u16string& argument : arguments) {
        if (!joined.empty()) joined += u' ';
        joined += argument;
    }
    result.path = StartupPathFromCommandLine(joined);
    if (exists(result.path)) return result;
    const auto option = std::find_if(arguments.begin(), arguments.end(),
                                     [](const std::u16string& a) { return a.size() > 1 && a.front() == u'-'; });
    if (option != arguments.end()) {
        result.refusal = StartupRefusal::UnknownOption;
        result.option = *option;
    } else if (arguments.size() > 1) {
        result.refusal = StartupRefusal::SeveralPaths;
    }
    if (result.refusal != StartupRefusal::None) result.path.clear();
    return result;
}

WindowPlacement RestorePlacement(const StoredPlacement& stored, const ScreenRect& area, int defaultShow) {
    WindowPlacement placement;
    const int w = area.width();
    const int h = area.height();

    int x = stored.left.value_or(area.left + w / 4);
    if (x <= area.left) x = area.left;
    else if (x > area.right - MinimumWindowWidth) x = area.right - MinimumWindowWidth;

    int y = stored.top.value_or(area.top + h / 4);
    if (y <= area.top) y = area.top;
    else if (y > area.bottom - MinimumWindowHeight) y = area.bottom - MinimumWindowHeight;

    int width = stored.width.value_or(w / 2);
    width = width <= MinimumWindowWidth ? MinimumWindowWidth : std::min(width, area.right - x);
    int height = stored.height.value_or(h / 2);
    height = height <= MinimumWindowHeight ? MinimumWindowHeight : std::min(height, area.bottom - y);

    placement.x = x;
    placement.y = y;
    placement.width = width;
    placement.height = height;
    placement.show = stored.show.value_or(defaultShow) == ShowMaximized ? ShowMaximized : ShowNormal;
    return placement;
}

std::string PortableProfilePath(const std::string& executablePath) {
    return std::filesystem::path(executablePath).replace_extension(".ini").string();
}

std::string ChooseProfilePath(const std::string& portablePath, bool portableExists, const char* xdgConfigHome,
                              const char* home) {
    namespace fs = std::filesystem;
    if (portableExists) return portablePath;
    fs::path config;
    if (xdgConfigHome && *xdgConfigHome && fs::path(xdgConfigHome).is_absolute()) config = xdgConfigHome;
    else config = fs::path(home ? home : "") / ".config";
    return (config / "wayloom" / "wayloom.ini").string();
}

std::string ProgramProfilePath(const std::string& programPath) {
    const std::string portable = programPath.empty() ? std::string() : PortableProfilePath(programPath);
    std::error_code error;
    const bool portableExists = !portable.empty() && std::filesystem::exists(portable, error);
    return ChooseProfilePath(portable, portableExists, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

}  // namespace wayloom
