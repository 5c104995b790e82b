// SPDX-License-Identifier: GPL-3.0-or-later
// A user's session with the example itinerary, by keys and commands as a script plays them: every
// editing step changes the table, Ctrl+Z gives back the table before it and Ctrl+Y the one after.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "batch_fixture.h"

namespace wayloom {
namespace {

struct Step {
    const char* what;
    const char* lines;
    int undoSteps;  // the undo steps the lines make
};

// Tab in the cell editor commits and reopens: adding with name and coordinates is three steps.
const Step Steps[] = {
    {"add by Enter, typing name, latitude, longitude",
     "key Enter\ntype Faro\nkey Tab\ntype \"43 45 N\"\nkey Tab\ntype \"8 6 W\"\nkey Enter\n", 3},
    {"insert by Ins", "select 2\nkey Ins\ntype Parada\nkey Enter\n", 1},
    {"rename in DMS by pasting", "edit 0 2 \"40°25'1.2\\\"N\"\nedit 0 0 \"Sol\"\n", 2},
    {"delete by Del", "select 3\nkey Del\n", 1},
    {"merge a serial", "select none\nfill 6002 5050=Serial 5051=01 5052=Nombre press=1\ncommand 1013\n", 1},
    {"clear the line numbers and latitudes", "select 1-2\nfill 6003 5100=1 5103=1 press=1\ncommand 1016\n", 1},
    {"mark a waypoint by F8", "select 4\nkey F8\n", 1},
    {"mark visited by F10", "select 3\nkey F10\n", 1},
    {"move up by Ctrl+U", "select 5\nkey Ctrl+U\n", 1},
    {"reverse by Alt+N", "key Alt+N\n", 1},
    {"sort by Ctrl+J", "key Ctrl+J\n", 1},
    {"cut by Ctrl+X", "select 1\nkey Ctrl+X\n", 1},
    {"paste by Ctrl+V before row 0", "select 0\nkey Ctrl+V\n", 1},
    {"copy, then paste at the end", "select 2\nkey Ctrl+C\nselect none\nkey Ctrl+V\n", 1},
};

// The table of a dump without the selection column (undo restores rows, not what was selected).
std::vector<std::string> Tables(const std::string& out) {
    std::vector<std::string> tables;
    std::istringstream lines(out);
    std::string line;
    std::string table;
    while (std::getline(lines, line)) {
        if (line == "end") {
            tables.push_back(table);
            table.clear();
        } else if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])) && line.find('\t') != std::string::npos) {
            table += line.substr(0, line.rfind('\t')) + '\n';
        }
    }
    return tables;
}

using test::BatchTest;

TEST_F(BatchTest, EditingTheExampleStepByStepUndoingAndRedoingEach) {
    std::ifstream example(WAYLOOM_EXAMPLES "/ruta-ejemplo.itn", std::ios::binary);
    ASSERT_TRUE(example);
    folder.write("ruta.itn", std::string(std::istreambuf_iterator<char>(example), {}));

    // "end" is not a line of the script language: its error line closes each dump in the output.
    std::string script = "open ruta.itn\ndump\nend\n";
    for (const Step& step : Steps) {
        script += step.lines;
        script += "dump\nend\n";
        for (int i = 0; i < step.undoSteps; ++i) script += "key Ctrl+Z\n";
        script += "dump\nend\n";
        for (int i = 0; i < step.undoSteps; ++i) script += "key Ctrl+Y\n";
        script += "dump\nend\n";
    }
    script += "save-as salida.itn\nstate\nopen salida.itn\ndump\nend\n";
    std::string out = Run(script);
    // Turn the error lines of "end" into plain markers.
    for (std::size_t at; (at = out.find("error: unknown command: end\n")) != std::string::npos;)
        out.replace(at, 28, "end\n");
    EXPECT_EQ(out.find("error:"), std::string::npos) << out;

    const std::vector<std::string> tables = Tables(out);
    ASSERT_EQ(tables.size(), 2 + 3 * std::size(Steps)) << out;
    std::string before = tables[0];
    for (std::size_t i = 0; i < std::size(Steps); ++i) {
        SCOPED_TRACE(Steps[i].what);
        const std::string& after = tables[1 + 3 * i];
        EXPECT_NE(after, before);
        EXPECT_EQ(tables[2 + 3 * i], before) << "undo";
        EXPECT_EQ(tables[3 + 3 * i], after) << "redo";
        before = after;
    }
    EXPECT_NE(out.find("modified=0 title=salida - Wayloom"), std::string::npos) << out;
    // What was saved is what was shown (the file keeps no Orden or Distancia, so compare names).
    const auto names = [](const std::string& table) {
        std::string names;
        std::istringstream lines(table);
        for (std::string line; std::getline(lines, line);) names += line.substr(0, line.find('\t', line.find('\t') + 1)) + '\n';
        return names;
    };
    EXPECT_EQ(names(tables.back()), names(before));

    // Spot checks of what the steps did, in the final table.
    EXPECT_NE(before.find("\t11Faro\t-8.10000\t43.75000\t"), std::string::npos) << before;
    EXPECT_NE(before.find("\t01Sol\t-3.70380\t40.41700\t"), std::string::npos) << before;
    EXPECT_NE(before.find("\tPalacio Real\t-3.71417\t\t"), std::string::npos) << before;  // number and latitude cleared
    EXPECT_NE(before.find("\tParada\t\t\t"), std::string::npos) << before;
}

}  // namespace
}  // namespace wayloom
