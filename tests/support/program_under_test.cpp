/*
 * Picks from the environment the build that a whole-run test starts, and fills in its options.
 * Everything turns on windowsProgram: while it gives null, the programs built beside the tests are
 * named and expected text stays as it is; otherwise a launcher and a locale are added and expected
 * text gets CR LF. The variable is read anew at each call, so it must stay the same between making
 * the options and forming the expected text.
 */
#include "support/program_under_test.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "text/line_ends.h"

extern char** environ;

namespace karunemo::testing {
namespace {

const char* windowsProgram() {
    const char* program = std::getenv("KARUNEMO_WINDOWS_PROGRAM");
    // A variable set to nothing counts as unset.
    return program != nullptr && *program != '\0' ? program : nullptr;
}

bool isLocaleVariable(const char* variable) {
    // The equals sign keeps LANGUAGE from matching, while the bare prefix takes in LC_ALL and
    // LC_CTYPE alike.
    return std::strncmp(variable, "LANG=", 5) == 0 || std::strncmp(variable, "LC_", 3) == 0;
}

}  // namespace

bool testsWindowsProgram() {
    return windowsProgram() != nullptr;
}

ProgramOptions optionsForProgramUnderTest(const std::filesystem::path& workingDirectory,
                                          std::string input, Program program) {
    ProgramOptions options;
    options.workingDirectory = workingDirectory;
    options.input = std::move(input);
    if (!testsWindowsProgram()) {
        options.program = program == Program::Karunemo ? KARUNEMO_PROGRAM : KARUNEMO_TALLY_PROGRAM;
        return options;
    }
    options.program =
        program == Program::Karunemo
            ? std::string(windowsProgram())
            : (std::filesystem::path(windowsProgram()).parent_path() / "karunemo-tally.exe")
                  .string();
    const char* launcher = std::getenv("KARUNEMO_WINDOWS_LAUNCHER");
    options.launcher = {launcher != nullptr ? launcher : "/usr/bin/wine"};
    options.environment = {"LC_ALL=ja_JP.UTF-8"};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (!isLocaleVariable(*variable)) {
            options.launcherEnvironment.emplace_back(*variable);
        }
    }
    return options;
}

std::string redirectedForm(std::string_view text) {
    if (!testsWindowsProgram()) {
        return std::string(text);
    }
    return text::withCrLf(text);
}

}  // namespace karunemo::testing
