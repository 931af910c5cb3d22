// The build of the programs that whole-run tests start: the ones built beside the tests, or, when
// KARUNEMO_WINDOWS_PROGRAM names a karunemo.exe, that one (and karunemo-tally.exe beside it) under
// the launcher that KARUNEMO_WINDOWS_LAUNCHER names (wine), so that the same cases check both
// platforms.
#pragma once

#include <string>
#include <string_view>

#include "support/program_run.h"

namespace karunemo::testing {

bool testsWindowsProgram();

// The two programs; the Windows build has karunemo-tally.exe beside karunemo.exe.
enum class Program { Karunemo, Tally };

// Options that start the program under test in `workingDirectory` with `input`, in the setting
// the program was made for: its texts code page 932. For the Windows program that is wine with
// LC_ALL=ja_JP.UTF-8, which gives it code page 932 as its ANSI and console code page, and the
// launcher is given this process's own environment (WINEPREFIX and the like) but for its locale.
ProgramOptions optionsForProgramUnderTest(const std::filesystem::path& workingDirectory,
                                          std::string input, Program program = Program::Karunemo);

// `text` as the program under test writes it to a redirected stream: as it is on Linux, each LF
// as CR LF on Windows, whose text mode writes line ends so.
std::string redirectedForm(std::string_view text);

}  // namespace karunemo::testing
