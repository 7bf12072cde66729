// The fixture of a test that starts a program in a working directory of its own: dir is fresh
// (freshWorkDir) as the test begins, and start() launches the program there, writing the
// settings file that the options give, and tells whether its main window came up (driver.h shows
// a test). The test's suite names the fixture (using Suite = driver::ProgramTest); a
// parameterized suite derives from it and testing::WithParamInterface. Started again, the program
// replaces the one before, which is ended first if it still runs, in the same directory with the
// files that the first left there.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "files.h"
#include "programs.h"

namespace zelmar::driver {

class ProgramTest : public testing::Test {
protected:
    [[nodiscard]] bool start(const LaunchOptions& options = {}) {
        program = Program();  // ended first: the two would share the directory and its files
        program = launch(dir, options);
        return static_cast<bool>(program);
    }

    const std::filesystem::path dir = freshWorkDir();
    Program program;
};

}  // namespace zelmar::driver
