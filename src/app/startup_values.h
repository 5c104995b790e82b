// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Values the program settles once at start: the path given on the command line, the window
// placement restored from the profile, and where the profile lives.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wayloom {

// The raw command line (the program's arguments joined by blanks): when it begins with a double
// quote, the text after it up to the last double quote; otherwise the whole text.
std::u16string StartupPathFromCommandLine(std::u16string_view commandLine);

// What a path given on the command line names.
enum class PathState { File, Missing, Folder, Unreadable };
PathState PathStateOf(const std::u16string& path);

enum class StartupRefusal { None, UnknownOption, SeveralPaths };

struct StartupCommandLine {
    std::u16string path;  // the file to open at start; empty when none was given
    StartupRefusal refusal = StartupRefusal::None;
    std::u16string option;  // UnknownOption: the word refused
};

// The window's arguments (after the program name, without those Qt took). They are joined by blanks
// into one path, so that a name with blanks works unquoted; when that joined text names nothing,
// an argument beginning with '-' is an unknown option and several arguments are several paths, and
// the command line is refused. A single path is taken whether or not it exists (the window starts
// empty and the reason is printed).
StartupCommandLine ReadStartupCommandLine(const std::vector<std::u16string>& arguments,
                                          const std::function<bool(const std::u16string&)>& exists);

struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// Section "Window" as read; an absent key is nullopt.
struct StoredPlacement {
    std::optional<int> left;
    std::optional<int> top;
    std::optional<int> width;
    std::optional<int> height;
    std::optional<int> show;
};

inline constexpr int MinimumWindowWidth = 480;
inline constexpr int MinimumWindowHeight = 320;
inline constexpr int ShowNormal = 1;
inline constexpr int ShowMaximized = 3;

struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int show = ShowNormal;  // ShowNormal or ShowMaximized
};

// Places the window inside the desktop work area: defaults centre a half-size window; the edges are
// kept inside the area and the size is at least 480 x 320; Show 3 stays maximised, anything else
// opens normal.
WindowPlacement RestorePlacement(const StoredPlacement& stored, const ScreenRect& workArea, int defaultShow);

// A portable copy keeps its profile beside the executable, under the executable's name with ".ini".
std::string PortableProfilePath(const std::string& executablePath);

// The portable profile when one exists, else $XDG_CONFIG_HOME/wayloom/wayloom.ini ($HOME/.config
// when XDG_CONFIG_HOME is unset or relative). A program folder is never written unasked.
std::string ChooseProfilePath(const std::string& portablePath, bool portableExists, const char* xdgConfigHome,
                              const char* home);
// The profile of the program whose executable is at `programPath` (empty: not known, so no portable
// one), as ChooseProfilePath picks it from the files and the environment: the window and the
// converter beside it read the same file.
std::string ProgramProfilePath(const std::string& programPath);

}  // namespace wayloom
