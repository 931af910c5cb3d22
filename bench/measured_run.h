// Runs one program as a child process with its standard streams on files, and measures what the
// benchmark compares: wall time from spawn to exit, and the CPU time the child used.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace karunemo::bench {

struct RunSetup {
    // The program and its arguments; a program without a slash is looked up on PATH.
    std::vector<std::string> command;
    std::filesystem::path workingDirectory;
    std::filesystem::path standardInput;
    // Created or truncated.
    std::filesystem::path standardOutput = "/dev/null";
    std::filesystem::path standardError = "/dev/null";
};

struct RunFigures {
    // The exit status, or -1 when a signal ended the child.
    int exitStatus = -1;
    double wallSeconds = 0;
    // User and system time together.
    double cpuSeconds = 0;
};

// Thrown when the program to run is not there at all, so that a measuring tool that is not
// installed can be told apart from a broken run.
struct ProgramMissing : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Waits for the child to end. Throws ProgramMissing, or std::runtime_error when the child cannot
// be started for another reason.
RunFigures runMeasured(const RunSetup& setup);

}  // namespace karunemo::bench
