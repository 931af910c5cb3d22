// karunemo-tally run whole on a record written into a fresh directory with a chosen last-write
// time, and the seconds it shows written out with the C library rather than by the program.
#pragma once

#include <gtest/gtest.h>
#include <utime.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "support/menu_screen.h"
#include "support/program_run.h"
#include "support/program_under_test.h"
#include "support/record_name.h"
#include "support/temporary_directory.h"
#include "text/utf8_to_cp932.h"

namespace karunemo::testing {

inline void writeRecord(const TemporaryDirectory& directory, std::string_view bytes,
                        std::uint32_t writtenAt) {
    const auto path = directory.path() / kRecordName;
    writeFile(path, bytes);
    const utimbuf times{writtenAt, writtenAt};
    ASSERT_EQ(utime(path.c_str(), &times), 0);
}

// `environment` is added to the program's; `launcher`, such as taskset, starts it.
// A text of the program's, given here in UTF-8, as karunemo-tally writes it to a pipe in the tests'
// UTF-8 locale: in UTF-8 on Linux, which follows the locale; in code page 932 with CR LF from the
// Windows build.
inline std::string shownOnAPipe(std::u8string_view text) {
    if (!testsWindowsProgram()) {
        return asBytes(text);
    }
    std::string cp932;
    text::appendCp932FromUtf8(text, cp932);
    return redirectedForm(cp932);
}

inline ProgramRun runTally(const TemporaryDirectory& directory, std::vector<std::string> arguments,
                           std::vector<std::string> environment = {}, std::string input = "",
                           std::vector<std::string> launcher = {}) {
    ProgramOptions options =
        optionsForProgramUnderTest(directory.path(), std::move(input), Program::Tally);
    options.arguments = std::move(arguments);
    options.environment.insert(options.environment.end(), environment.begin(), environment.end());
    options.launcher.insert(options.launcher.begin(), launcher.begin(), launcher.end());
    return runProgram(options);
}

// A second in UTC as ISO 8601, "2026-12-12T09:20:00+00:00".
inline std::string isoInUtc(std::uint32_t second) {
    const std::time_t moment = second;
    std::tm utc{};
    gmtime_r(&moment, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S+00:00", &utc);
    return text;
}

// A second in UTC as the tally shows it, "2026-12-12 09:20:00 +00:00".
inline std::string shownInUtc(std::uint32_t second) {
    const std::string iso = isoInUtc(second);
    return iso.substr(0, 10) + ' ' + iso.substr(11, 8) + " +00:00";
}

}  // namespace karunemo::testing
