// Peak memory of the program while it reads 100 MiB of garbage on standard input: a 40 MiB line
// with no line end, 40 MiB of random bytes that never start a number, and a 20 MiB number. Input
// is read through in constant memory, so the peak must stay under 8 MiB. Prints the figures and
// exits 1 when the bound is broken.
//
// Usage: peak_memory_bench [PROGRAM]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr std::size_t kMiB = 1024 * 1024;
constexpr std::size_t kLongLine = 40 * kMiB;
constexpr std::size_t kRandomBytes = 40 * kMiB;
constexpr std::size_t kLongNumber = 20 * kMiB;
constexpr long kLimitKiB = 8 * 1024;

// Produces the garbage a chunk at a time, so that this process stays small: its own size at the
// fork counts towards the child's peak as the kernel reports it.
class Garbage {
  public:
    std::size_t fill(char* buffer, std::size_t capacity) {
        std::size_t count = 0;
        while (count < capacity && produced_ < kLongLine + kRandomBytes + kLongNumber) {
            buffer[count++] = next();
            ++produced_;
        }
        return count;
    }

  private:
    char next() {
        if (produced_ < kLongLine) {
            return static_cast<char>('a' + produced_ % 26);
        }
        if (produced_ + 1 == kLongLine + kRandomBytes) {
            // Ends the random part's last line, so that the number is read as one.
            return '\n';
        }
        if (produced_ < kLongLine + kRandomBytes) {
            for (;;) {
                state_ = state_ * 6364136223846793005u + 1442695040888963407u;
                const auto byte = static_cast<unsigned char>(state_ >> 56);
                // Digits, signs and the first bytes of full-width digits would make choices.
                if (!(byte >= '0' && byte <= '9') && byte != '+' && byte != '-' && byte != 0xEF &&
                    byte != 0x82) {
                    return static_cast<char>(byte);
                }
            }
        }
        return '9';
    }

    std::size_t produced_ = 0;
    std::uint64_t state_ = 1;
};

long highWaterMarkKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    const char* program = argc > 1 ? argv[1] : KARUNEMO_PROGRAM;
    std::string directory = (std::filesystem::temp_directory_path() / "karunemo-bench-XXXXXX");
    if (mkdtemp(directory.data()) == nullptr) {
        std::perror("mkdtemp");
        return 2;
    }
    int input[2], output[2];
    if (pipe(input) != 0 || pipe(output) != 0) {
        std::perror("pipe");
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    const pid_t child = fork();
    if (child == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        close(input[0]);
        close(input[1]);
        close(output[0]);
        close(output[1]);
        if (chdir(directory.c_str()) != 0) {
            _exit(126);
        }
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(input[0]);
    close(output[1]);
    fcntl(input[1], F_SETFL, O_NONBLOCK);

    Garbage garbage;
    static std::array<char, 65536> pending;
    std::size_t pendingBegin = 0;
    std::size_t pendingEnd = 0;
    std::size_t outputBytes = 0;
    long programHighWaterKiB = -1;
    int inputFd = input[1];
    for (bool outputOpen = true; outputOpen;) {
        if (inputFd >= 0 && pendingBegin == pendingEnd) {
            pendingBegin = 0;
            pendingEnd = garbage.fill(pending.data(), pending.size());
            if (pendingEnd == 0) {
                // Nearly all of the input has been read by now: the program's own peak so far.
                programHighWaterKiB = highWaterMarkKiB(child);
                close(inputFd);
                inputFd = -1;
            }
        }
        pollfd fds[2] = {{output[0], POLLIN, 0}, {inputFd, POLLOUT, 0}};
        if (poll(fds, 2, -1) < 0 && errno != EINTR) {
            break;
        }
        if (fds[0].revents != 0) {
            static std::array<char, 65536> shown;
            const ssize_t count = read(output[0], shown.data(), shown.size());
            outputOpen = count > 0 || (count < 0 && errno == EINTR);
            outputBytes += count > 0 ? static_cast<std::size_t>(count) : 0;
        }
        if (inputFd >= 0 && (fds[1].revents & (POLLOUT | POLLERR)) != 0) {
            const ssize_t count =
                write(inputFd, pending.data() + pendingBegin, pendingEnd - pendingBegin);
            if (count > 0) {
                pendingBegin += static_cast<std::size_t>(count);
            } else if (count < 0 && errno != EAGAIN && errno != EINTR) {
                close(inputFd);
                inputFd = -1;
            }
        }
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    std::filesystem::remove_all(directory);

    const bool endedWell = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::printf(
        "peak resident memory with %zu MiB of garbage on standard input: %ld KiB (VmHWM of the "
        "program near the end of input: %ld KiB); %zu bytes shown; %s\n",
        (kLongLine + kRandomBytes + kLongNumber) / kMiB, usage.ru_maxrss, programHighWaterKiB,
        outputBytes, endedWell ? "exit status 0" : "did not end with exit status 0");
    if (!endedWell || usage.ru_maxrss >= kLimitKiB) {
        std::printf("FAILED: the peak must stay under %ld KiB and the run must end with status 0\n",
                    kLimitKiB);
        return 1;
    }
    return 0;
}
