// The append itself when the system call under it fails for real: the record must keep whole
// texts only, whatever byte the failure comes at, and take the next text as ever.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "results_log/results_log.h"
#include "support/pack_fixture.h"
#include "support/program_run.h"
#include "support/record_name.h"
#include "support/record_warning.h"
#include "support/system_call_fault.h"
#include "support/temporary_directory.h"
#include "text/cp932_literal.h"
#include "text/line_ends.h"

namespace karunemo::results_log {
namespace {

using testing::ProgramRun;
using testing::SystemCallFault;
using testing::TemporaryDirectory;

ProgramRun appendTexts(const TemporaryDirectory& directory, const std::vector<std::string>& texts,
                       const SystemCallFault& fault) {
    testing::ProgramOptions options;
    options.program = KARUNEMO_APPEND_TEXTS;
    options.arguments = texts;
    options.workingDirectory = directory.path();
    options.environment = testing::environmentFailing(fault);
    return testing::runProgram(options);
}

// The five result lines of one card pack.
std::vector<std::string> onePacksTexts() {
    const std::string lines = testing::PackFixture().drawnLines(3, 1234);
    std::vector<std::string> texts;
    for (std::size_t start = 0, end; (end = lines.find('\n', start)) != std::string::npos;
         start = end + 1) {
        texts.push_back(lines.substr(start, end + 1 - start));
    }
    return texts;
}

TEST(AppendFaults, AnAppendCutShortAtAnyByteLeavesTheRecordAsItWasAndTheNextOneIsTaken) {
    const std::vector<std::string> pack = onePacksTexts();
    ASSERT_EQ(pack.size(), 5u);
    std::vector<std::string> twice = pack;
    twice.insert(twice.end(), pack.begin(), pack.end());
    const std::string old = text::withCrLf(kStartMarker);

    // The record takes the first `room` bytes of the pack and then fails, once.
    std::size_t textStart = 0;
    for (std::size_t failing = 0; failing < pack.size(); ++failing) {
        const std::string onDisk = text::withCrLf(pack[failing]);
        for (std::size_t room = textStart; room < textStart + onDisk.size(); ++room) {
            SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
            TemporaryDirectory directory;
            testing::writeFile(directory.path() / testing::kRecordName, old);
            const ProgramRun run = appendTexts(directory, twice, {"write", ENOSPC, room});
            EXPECT_EQ(run.exitStatus, 0);
            EXPECT_EQ(run.standardError,
                      testing::recordWarning(text::cp932<u8"ディスクがいっぱいです">));
            std::string expected = old;
            for (std::size_t index = 0; index < twice.size(); ++index) {
                if (index != failing) {
                    expected += text::withCrLf(twice[index]);
                }
            }
            EXPECT_EQ(testing::readFile(directory.path() / testing::kRecordName), expected);
        }
        textStart += onDisk.size();
    }
}

}  // namespace
}  // namespace karunemo::results_log
