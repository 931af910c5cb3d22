// Runs a built program as a child process with given input, working directory and environment,
// and collects what it wrote and how it ended.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace karunemo::testing {

struct ProgramRun {
    std::string standardOutput;
    std::string standardError;
    // The exit status, or -1 when a signal ended the process.
    int exitStatus = -1;
    int terminatingSignal = 0;
};

struct ProgramOptions {
    std::string program;
    std::vector<std::string> arguments;
    std::string input;
    std::filesystem::path workingDirectory = ".";
    // Replaces the environment wholly; LANG/LC_* not named here are unset.
    std::vector<std::string> environment = {"LC_ALL=C.UTF-8"};
    // A command that runs `program`, such as wine for a Windows program: it is started in the
    // program's place, with the program's path before the arguments and `launcherEnvironment`
    // added to `environment`.
    std::vector<std::string> launcher;
    std::vector<std::string> launcherEnvironment;
};

// In a child process just forked: changes to the working directory and replaces the process with
// the program. Never returns.
[[noreturn]] void executeProgram(const ProgramOptions& options);

// Runs the program to its end through a ProgramSession (support/program_session.h): standard
// input, output and error are pipes, and the input is written as the program reads it, then
// closed.
ProgramRun runProgram(const ProgramOptions& options);

// The same with standard input and output on a pseudo-terminal, and standard error a pipe.
ProgramRun runProgramOnTerminal(const ProgramOptions& options);

}  // namespace karunemo::testing
