#include "support/program_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace karunemo::testing {
namespace {

constexpr auto kTimeLimit = std::chrono::seconds(60);

}  // namespace

[[noreturn]] void executeProgram(const ProgramOptions& options) {
    if (chdir(options.workingDirectory.c_str()) != 0) {
        _exit(126);
    }
    std::vector<char*> arguments;
    for (const std::string& word : options.launcher) {
        arguments.push_back(const_cast<char*>(word.c_str()));
    }
    arguments.push_back(const_cast<char*>(options.program.c_str()));
    for (const std::string& argument : options.arguments) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    std::vector<char*> environment;
    for (const std::string& variable : options.environment) {
        environment.push_back(const_cast<char*>(variable.c_str()));
    }
    if (!options.launcher.empty()) {
        for (const std::string& variable : options.launcherEnvironment) {
            environment.push_back(const_cast<char*>(variable.c_str()));
        }
    }
    environment.push_back(nullptr);
    execve(arguments[0], arguments.data(), environment.data());
    _exit(127);
}

namespace {

// Feeds `input` to `inputFd` (closing it when done, unless it is also `outputFd`) and reads
// `outputFd` and `errorFd` until both end, then waits for the child.
ProgramRun collect(pid_t child, int inputFd, int outputFd, int errorFd, const std::string& input) {
    ProgramRun run;
    std::size_t written = 0;
    const bool sharedTerminal = inputFd == outputFd;
    if (input.empty() && !sharedTerminal) {
        close(inputFd);
        inputFd = -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    bool outputOpen = true;
    bool errorOpen = true;
    bool sentEndOfInput = false;
    while (outputOpen || errorOpen) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            ADD_FAILURE() << "the program did not end within " << kTimeLimit.count() << " s";
            break;
        }
        pollfd fds[3] = {{outputOpen ? outputFd : -1, POLLIN, 0},
                         {errorOpen ? errorFd : -1, POLLIN, 0},
                         {-1, POLLOUT, 0}};
        if (inputFd >= 0 && written < input.size() && !sharedTerminal) {
            fds[2].fd = inputFd;
        }
        if (sharedTerminal && written < input.size()) {
            fds[0].events |= POLLOUT;
        }
        if (poll(fds, 3, 100) < 0 && errno != EINTR) {
            break;
        }
        auto drain = [](int fd, std::string& into, bool& open) {
            char buffer[65536];
            const ssize_t count = read(fd, buffer, sizeof buffer);
            if (count > 0) {
                into.append(buffer, static_cast<std::size_t>(count));
            } else if (count == 0 || errno != EINTR) {
                open = false;  // end of pipe, or EIO once a terminal's other side has closed
            }
        };
        if (outputOpen && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            drain(outputFd, run.standardOutput, outputOpen);
        }
        if (errorOpen && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            drain(errorFd, run.standardError, errorOpen);
        }
        const int writable =
            sharedTerminal ? (fds[0].revents & POLLOUT) : (fds[2].revents & POLLOUT);
        if (writable && written < input.size()) {
            const ssize_t count = write(sharedTerminal ? outputFd : inputFd, input.data() + written,
                                        input.size() - written);
            if (count > 0) {
                written += static_cast<std::size_t>(count);
            } else if (!sharedTerminal) {
                written = input.size();  // the program closed its input: stop feeding it
            }
        }
        if (written >= input.size()) {
            if (!sharedTerminal && inputFd >= 0) {
                close(inputFd);
                inputFd = -1;
            } else if (sharedTerminal && !sentEndOfInput) {
                // A terminal has no end of file of its own: the end-of-file character gives one.
                const char endOfFile = 4;
                if (write(outputFd, &endOfFile, 1) == 1) {
                    sentEndOfInput = true;
                }
            }
        }
    }
    if (inputFd >= 0 && !sharedTerminal) {
        close(inputFd);
    }
    close(outputFd);
    close(errorFd);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
        run.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        run.terminatingSignal = WTERMSIG(status);
    }
    return run;
}

}  // namespace

ProgramRun runProgram(const ProgramOptions& options) {
    int inputPipe[2], outputPipe[2], errorPipe[2];
    if (pipe2(inputPipe, O_CLOEXEC) != 0 || pipe2(outputPipe, O_CLOEXEC) != 0 ||
        pipe2(errorPipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    signal(SIGPIPE, SIG_IGN);
    const pid_t child = fork();
    if (child == 0) {
        dup2(inputPipe[0], STDIN_FILENO);
        dup2(outputPipe[1], STDOUT_FILENO);
        dup2(errorPipe[1], STDERR_FILENO);
        executeProgram(options);
    }
    close(inputPipe[0]);
    close(outputPipe[1]);
    close(errorPipe[1]);
    return collect(child, inputPipe[1], outputPipe[0], errorPipe[0], options.input);
}

ProgramRun runProgramOnTerminal(const ProgramOptions& options) {
    int errorPipe[2];
    if (pipe2(errorPipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    termios settings{};
    cfmakeraw(&settings);
    // Raw but for ICANON and ISIG: lines reach the program as a terminal delivers them, and ^D
    // ends input; no echo and no output processing, so the output is exactly the program's bytes.
    settings.c_lflag |= ICANON;
    settings.c_cc[VEOF] = 4;
    settings.c_cc[VMIN] = 1;
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, &settings, nullptr);
    if (child == 0) {
        dup2(errorPipe[1], STDERR_FILENO);
        executeProgram(options);
    }
    close(errorPipe[1]);
    return collect(child, terminal, terminal, errorPipe[0], options.input);
}

}  // namespace karunemo::testing
