// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs batch scripts in a folder of their own, for the tests of the batch mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "support/temp_folder.h"
#include "ui/program.h"

namespace wayloom::test {

class BatchTest : public ::testing::Test {
protected:
    // Runs the script in the test's folder (relative paths are taken from there); its standard error
    // goes to `errors`.
    std::string Run(const std::string& script, int* exitCode = nullptr) {
        folder.write("script.txt", script);
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        std::ostringstream out;
        std::ostringstream err;
        const int code = RunBatch(folder.file("script.txt"), nullptr, out, err);
        errors = err.str();
        std::filesystem::current_path(previous);
        if (exitCode) *exitCode = code;
        return out.str();
    }

    TempFolder folder;
    std::string errors;
};

}  // namespace wayloom::test
