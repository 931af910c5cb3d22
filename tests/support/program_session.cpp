/*
 * Runs a program as a child process on three pipes and collects its output. The constructor forks,
 * gives the child its ends and writes the first input. Output is read in readAvailable, which
 * waitForOutput and finish repeat until they have what they need or a deadline passes. finish
 * reaps the child and sets finished_, which keeps the destructor from killing and waiting again.
 */
#include "support/program_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace karunemo::testing {
namespace {

constexpr auto kTimeLimit = std::chrono::seconds(60);

// The -1 makes a second close harmless, and poll ignores negative descriptors.
void closeIfOpen(int& fd) {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

}  // namespace

ProgramSession::ProgramSession(const ProgramOptions& options, const SessionSetup& setup) {
    int inputPipe[2], outputPipe[2], errorPipe[2];
    if (pipe2(inputPipe, O_CLOEXEC) != 0 || pipe2(outputPipe, O_CLOEXEC) != 0 ||
        pipe2(errorPipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe failed";
        return;
    }
    if (setup.outputPipeSize != 0 && fcntl(outputPipe[1], F_SETPIPE_SZ, setup.outputPipeSize) < 0) {
        ADD_FAILURE() << "F_SETPIPE_SZ failed";
    }
    // Closed before the fork, so neither process holds a reading end and the program's first write
    // finds the pipe broken.
    if (setup.outputClosed) {
        close(outputPipe[0]);
        outputPipe[0] = -1;
    }
    signal(SIGPIPE, SIG_IGN);
    pid_ = fork();
    if (pid_ == 0) {
        // The dup2 copies lose O_CLOEXEC and stay with the program; the originals close at execve.
        // A leftover writing end of its own input would keep it from seeing end of file.
        dup2(inputPipe[0], STDIN_FILENO);
        dup2(outputPipe[1], STDOUT_FILENO);
        dup2(errorPipe[1], STDERR_FILENO);
        ::signal(SIGPIPE, setup.brokenPipeIgnored ? SIG_IGN : SIG_DFL);
        executeProgram(options);
    }
    close(inputPipe[0]);
    // A writing end left open here would keep finish from ever reaching the end of standard error.
    close(errorPipe[1]);
    inputFd_ = inputPipe[1];
    outputFd_ = outputPipe[0];
    errorFd_ = errorPipe[0];
    if (setup.outputWritableByTest) {
        outputWriteEnd_ = outputPipe[1];
    } else {
        close(outputPipe[1]);
    }
    write(options.input);
}

ProgramSession::~ProgramSession() {
    if (!finished_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        finish();
    }
}

void ProgramSession::write(std::string_view input) {
    while (!input.empty() && inputFd_ >= 0) {
        const ssize_t count = ::write(inputFd_, input.data(), input.size());
        // An interrupted write also returns -1, so it has to be told apart before the check that
        // gives up.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return;  // the program has closed its input
        }
        input.remove_prefix(static_cast<std::size_t>(count));
    }
}

void ProgramSession::closeInput() {
    closeIfOpen(inputFd_);
}

void ProgramSession::closeOutput() {
    closeIfOpen(outputFd_);
}

void ProgramSession::readAvailable(int timeoutMs) {
    pollfd fds[2] = {{outputFd_, POLLIN, 0}, {errorFd_, POLLIN, 0}};
    if (poll(fds, 2, timeoutMs) <= 0) {
        return;
    }
    auto drain = [](int& fd, short events, std::string& into) {
        if (fd < 0 || (events & (POLLIN | POLLHUP | POLLERR)) == 0) {
            return;
        }
        char buffer[65536];
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count > 0) {
            into.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0 || errno != EINTR) {
            closeIfOpen(fd);
        }
    };
    drain(outputFd_, fds[0].revents, run_.standardOutput);
    drain(errorFd_, fds[1].revents, run_.standardError);
}

bool ProgramSession::waitForOutput(std::string_view text, std::size_t from) {
    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    // A search for "ab" in "abab" with from at 1 finds the second one, at 2, so a caller can pass
    // over output it has already seen.
    while (run_.standardOutput.find(text, from) == std::string::npos) {
        if (outputFd_ < 0 || std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        readAvailable(100);
    }
    return true;
}

void ProgramSession::kill() {
    ::kill(pid_, SIGKILL);
    siginfo_t ignored{};
    // WNOWAIT leaves the dead child unreaped, so that finish can still collect its status.
    waitid(P_PID, static_cast<id_t>(pid_), &ignored, WEXITED | WNOWAIT);
}

ProgramRun ProgramSession::finish() {
    closeInput();
    closeIfOpen(outputWriteEnd_);
    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    while (outputFd_ >= 0 || errorFd_ >= 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            ADD_FAILURE() << "the program did not end within " << kTimeLimit.count() << " s";
            break;
        }
        readAvailable(100);
    }
    closeIfOpen(outputFd_);
    closeIfOpen(errorFd_);
    int status = 0;
    waitpid(pid_, &status, 0);
    finished_ = true;
    // After SIGKILL, terminatingSignal becomes 9 and exitStatus keeps its initial -1.
    if (WIFEXITED(status)) {
        run_.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        run_.terminatingSignal = WTERMSIG(status);
    }
    return run_;
}

}  // namespace karunemo::testing
