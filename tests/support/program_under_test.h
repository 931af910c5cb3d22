// The build of the program that whole-run tests start: the one built beside the tests, or, when
// KARUNEMO_WINDOWS_PROGRAM names a karunemo.exe, that one under the launcher that
// KARUNEMO_WINDOWS_LAUNCHER names (wine), so that the same cases check both platforms.
#pragma once

#include <string>
#include <string_view>

#include "support/program_run.h"

namespace karunemo::testing {

bool testsWindowsProgram();

// Options that start the program under test in `workingDirectory` with `input`, in the setting
// the program was made for: its texts code page 932. For the Windows program that is wine with
// LC_ALL=ja_JP.UTF-8, which gives it code page 932 as its ANSI and console code page, and the
// launcher is given this process's own environment (WINEPREFIX and the like) but for its locale.
ProgramOptions optionsForProgramUnderTest(const std::filesystem::path& workingDirectory,
                                          std::string input);

// `text` as the program under test writes it to a redirected stream: as it is on Linux, each LF
// as CR LF on Windows, whose text mode writes line ends so.
std::string redirectedForm(std::string_view text);

}  // namespace karunemo::testing
