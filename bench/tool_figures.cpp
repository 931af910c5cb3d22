/*
 * Measures a program by running it under an outside tool and picking one number out of the tool's
 * text report. Each figure supplies the tool's command and the label before its number; a shared
 * helper runs it, reads the report and parses the number. A missing tool yields nullopt, so that a
 * caller can tell it from a failed run or a report without the number, which throw.
 */
#include "tool_figures.h"

#include <stdexcept>
#include <string>

#include "support/temporary_directory.h"

namespace karunemo::bench {
namespace {

constexpr const char* kTimeTool = "/usr/bin/time";

// Runs `setup` under `toolCommand`, with the tool's report on standard error, and returns the
// number that follows `label` in it.
std::optional<std::uint64_t> numberFromToolReport(const RunSetup& setup,
                                                  const std::vector<std::string>& toolCommand,
                                                  const std::string& label) {
    RunSetup underTool = setup;
    underTool.command = toolCommand;
    // The program's own command follows the tool's, as its arguments.
    underTool.command.insert(underTool.command.end(), setup.command.begin(), setup.command.end());
    underTool.standardError = setup.workingDirectory / "tool-report.txt";
    RunFigures figures;
    try {
        figures = runMeasured(underTool);
    } catch (const ProgramMissing&) {
        return std::nullopt;
    }
    const std::string report = testing::readFile(underTool.standardError);
    // Removed before the checks below, so that their exceptions leave no report behind.
    std::filesystem::remove(underTool.standardError);
    if (figures.exitStatus != 0) {
        throw std::runtime_error(setup.command[0] + " under " + toolCommand[0] + " exited with " +
                                 std::to_string(figures.exitStatus) + ":\n" + report);
    }
    const std::size_t at = report.find(label);
    if (at == std::string::npos) {
        throw std::runtime_error("no \"" + label + "\" in the report of " + toolCommand[0] + ":\n" +
                                 report);
    }
    // Commas, spaces and tabs are skipped and anything else ends the number, so " 1,234,567"
    // followed by a line end gives 1234567.
    std::string digits;
    for (std::size_t index = at + label.size(); index < report.size(); ++index) {
        const char character = report[index];
        if (character >= '0' && character <= '9') {
            digits += character;
        } else if (character != ',' && character != ' ' && character != '\t') {
            break;
        }
    }
    // Without this check stoull would throw std::invalid_argument, which is not the
    // std::runtime_error that callers are promised.
    if (digits.empty()) {
        throw std::runtime_error("no number after \"" + label + "\" in the report of " +
                                 toolCommand[0]);
    }
    return std::stoull(digits);
}

}  // namespace

std::optional<std::uint64_t> countInstructions(const RunSetup& setup) {
    // The profile itself is not wanted, only the total that callgrind prints as it ends.
    return numberFromToolReport(
        setup, {"valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"}, "Collected :");
}

std::optional<std::uint64_t> peakResidentKibibytes(const RunSetup& setup) {
    if (!std::filesystem::exists(kTimeTool)) {
        return std::nullopt;
    }
    return numberFromToolReport(setup, {kTimeTool, "-v"}, "Maximum resident set size (kbytes):");
}

}  // namespace karunemo::bench
