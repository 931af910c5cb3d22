/*
 * Runs a program as a child process on pipes or a pseudo-terminal and carries bytes both ways. The
 * constructor forks: the child goes through executeProgram, while the parent keeps its ends of the
 * streams. Bytes to and from the program move in exchange, one poll at a time, and the waiting
 * methods repeat it until their own condition holds. A descriptor of -1 marks a closed stream,
 * which those loops watch for. finish comes last, because it closes the streams and reaps the
 * child; the destructor calls it when nobody has.
 */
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

#include "support/program_session.h"

namespace karunemo::testing {
namespace {

// How long any one wait for the program may take before the test gives up on it.
constexpr auto kTimeLimit = std::chrono::seconds(60);

// A terminal has no end of file of its own: the end-of-file character at the start of a line
// gives one.
constexpr char kEndOfFileCharacter = 4;

void closeIfOpen(int& fd) {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

}  // namespace

[[noreturn]] void executeProgram(const ProgramOptions& options) {
    if (chdir(options.workingDirectory.c_str()) != 0) {
        // _exit ends the forked copy of the test without flushing its buffers or running its exit
        // handlers. The test sees 126 for a directory that cannot be entered and 127 for an execve
        // that failed.
        _exit(126);
    }
    // The pointers borrow the strings in options, which live until execve replaces the process.
    // Launcher "/usr/bin/env", program "p" and argument "x" give those three in that order, then
    // the null. execve searches no PATH.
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

ProgramSession::ProgramSession(const ProgramOptions& options, const SessionSetup& setup)
    : onTerminal_(setup.onTerminal) {
    // Ignored in the whole test process, so that writing to a program that has closed its input
    // fails with EPIPE instead of killing the test. An ignored signal stays ignored through
    // execve, hence the child's own setting.
    signal(SIGPIPE, SIG_IGN);
    int errorPipe[2];
    if (pipe2(errorPipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe failed";
        return;
    }
    if (onTerminal_) {
        termios settings{};
        cfmakeraw(&settings);
        // Raw but for ICANON: lines reach the program as a terminal delivers them, and ^D ends
        // input; no echo and no output processing, so the output is exactly the program's bytes.
        settings.c_lflag |= ICANON;
        settings.c_cc[VEOF] = kEndOfFileCharacter;
        settings.c_cc[VMIN] = 1;
        int terminal = -1;
        pid_ = forkpty(&terminal, nullptr, &settings, nullptr);
        if (pid_ == 0) {
            // forkpty has put standard error on the terminal too; moving it to the pipe lets the
            // two streams be collected apart.
            dup2(errorPipe[1], STDERR_FILENO);
            ::signal(SIGPIPE, SIG_DFL);
            executeProgram(options);
        }
        inputFd_ = terminal;
        outputFd_ = terminal;
    } else {
        int inputPipe[2], outputPipe[2];
        if (pipe2(inputPipe, O_CLOEXEC) != 0 || pipe2(outputPipe, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe failed";
            return;
        }
        if (setup.outputPipeSize != 0 &&
            fcntl(outputPipe[1], F_SETPIPE_SZ, setup.outputPipeSize) < 0) {
            ADD_FAILURE() << "F_SETPIPE_SZ failed";
        }
        if (setup.outputClosed) {
            closeIfOpen(outputPipe[0]);
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(inputPipe[0], STDIN_FILENO);
            dup2(outputPipe[1], STDOUT_FILENO);
            dup2(errorPipe[1], STDERR_FILENO);
            ::signal(SIGPIPE, setup.brokenPipeIgnored ? SIG_IGN : SIG_DFL);
            executeProgram(options);
        }
        close(inputPipe[0]);
        inputFd_ = inputPipe[1];
        outputFd_ = outputPipe[0];
        // While the test holds a writing end, the pipe reaches no end of file, so finish closes a
        // kept one before it reads to the end.
        if (setup.outputWritableByTest) {
            outputWriteEnd_ = outputPipe[1];
        } else {
            close(outputPipe[1]);
        }
    }
    close(errorPipe[1]);
    errorFd_ = errorPipe[0];
    // Input is written only as the program takes it, between reads of its output, so that a
    // program that writes before it reads never waits on the test while the test waits on it.
    fcntl(inputFd_, F_SETFL, fcntl(inputFd_, F_GETFL) | O_NONBLOCK);
    write(options.input);
}

ProgramSession::~ProgramSession() {
    if (!finished_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        finish();
    }
}

// Both conditions are needed: on a terminal the descriptor stays open for output after the input
// has ended.
bool ProgramSession::inputOpen() const {
    return inputFd_ >= 0 && !inputEnded_;
}

void ProgramSession::write(std::string_view input) {
    if (!inputOpen()) {
        return;
    }
    pendingInput_ += input;
    sendPendingInput();
}

void ProgramSession::sendPendingInput() {
    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    // exchange empties the pending input when the program takes no more, which ends the loop just
    // as full delivery does.
    while (!pendingInput_.empty() && inputFd_ >= 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the program took no input for " << kTimeLimit.count() << " s";
            return;
        }
        exchange(100);
    }
}

void ProgramSession::closeInput() {
    if (!inputOpen()) {
        return;
    }
    // Set first, so that the call from finish after an earlier closeInput types no second
    // end-of-file character.
    inputEnded_ = true;
    if (onTerminal_) {
        pendingInput_ += kEndOfFileCharacter;
        sendPendingInput();
    } else {
        closeIfOpen(inputFd_);
    }
}

void ProgramSession::closeOutput() {
    closeIfOpen(outputFd_);
    if (onTerminal_) {
        inputFd_ = -1;
    }
}

void ProgramSession::exchange(int timeoutMs) {
    const bool writing = inputFd_ >= 0 && !pendingInput_.empty();
    // poll skips an entry of -1 and reports no events for it. On a terminal the first entry serves
    // both directions.
    pollfd fds[3] = {{outputFd_, POLLIN, 0}, {errorFd_, POLLIN, 0}, {-1, POLLOUT, 0}};
    if (writing && onTerminal_) {
        fds[0].events |= POLLOUT;
    } else if (writing) {
        fds[2].fd = inputFd_;
    }
    if (poll(fds, 3, timeoutMs) <= 0) {
        return;
    }
    const short inputEvents = onTerminal_ ? fds[0].revents : fds[2].revents;
    if (writing && (inputEvents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
        // The descriptor is non-blocking, so a write may take only part: of 10 pending bytes with
        // 4 taken, 6 stay for the next round. EAGAIN leaves them all.
        const ssize_t count = ::write(inputFd_, pendingInput_.data(), pendingInput_.size());
        if (count > 0) {
            pendingInput_.erase(0, static_cast<std::size_t>(count));
        } else if (count < 0 && errno != EINTR && errno != EAGAIN) {
            // The program has closed its input, or ended: nothing more can be given to it.
            pendingInput_.clear();
        }
    }
    auto drain = [this](int& fd, short events, std::string& into) {
        // POLLHUP alone still leads to a read, because bytes may be left after the writer has
        // closed.
        if (fd < 0 || (events & (POLLIN | POLLHUP | POLLERR)) == 0) {
            return;
        }
        char buffer[65536];
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count > 0) {
            into.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
            // The end of a pipe, or EIO once the terminal's other side has closed.
            if (onTerminal_ && fd == outputFd_) {
                inputFd_ = -1;
            }
            closeIfOpen(fd);
        }
    };
    drain(outputFd_, fds[0].revents, run_.standardOutput);
    drain(errorFd_, fds[1].revents, run_.standardError);
}

bool ProgramSession::waitForOutput(std::string_view text, std::size_t from) {
    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    // The search comes before the checks below, so text that arrived just before the output closed
    // still counts.
    while (run_.standardOutput.find(text, from) == std::string::npos) {
        if (outputFd_ < 0 || std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        exchange(100);
    }
    return true;
}

void ProgramSession::kill() {
    ::kill(pid_, SIGKILL);
    siginfo_t ignored{};
    waitid(P_PID, static_cast<id_t>(pid_), &ignored, WEXITED | WNOWAIT);
}

ProgramRun ProgramSession::finish() {
    closeInput();
    closeIfOpen(outputWriteEnd_);
    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    // Both streams are drained before waitpid, since a program blocked on a full pipe would not
    // end.
    while (outputFd_ >= 0 || errorFd_ >= 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            ADD_FAILURE() << "the program did not end within " << kTimeLimit.count() << " s";
            break;
        }
        exchange(100);
    }
    // On a terminal inputFd_ is the same descriptor as outputFd_, and closing the number twice
    // could hit a file opened in between.
    if (!onTerminal_) {
        closeIfOpen(inputFd_);
    }
    closeIfOpen(outputFd_);
    closeIfOpen(errorFd_);
    int status = 0;
    waitpid(pid_, &status, 0);
    finished_ = true;
    if (WIFEXITED(status)) {
        run_.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        run_.terminatingSignal = WTERMSIG(status);
    }
    return run_;
}

ProgramRun runProgram(const ProgramOptions& options) {
    return ProgramSession(options).finish();
}

ProgramRun runProgramOnTerminal(const ProgramOptions& options) {
    SessionSetup setup;
    setup.onTerminal = true;
    return ProgramSession(options, setup).finish();
}

}  // namespace karunemo::testing
