#include <fcntl.h>
#include <langinfo.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/posix_shared.h"

namespace karunemo::platform {
namespace {

std::FILE* fileOf(StandardStream stream) {
    return stream == StandardStream::Output ? stdout : stderr;
}

int descriptorOf(StandardStream stream) {
    return stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO;
}

bool localeIsShiftJis() {
    // Only the character type category: messages such as strerror's stay in the C locale's ASCII,
    // which reads the same in code page 932 and in UTF-8.
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    constexpr std::array kShiftJisNames = {"SHIFT_JIS",   "SHIFT-JIS", "SJIS",       "CP932",
                                           "WINDOWS-31J", "MS_KANJI",  "CSSHIFTJIS", "IBM-943"};
    for (const char* name : kShiftJisNames) {
        if (strcasecmp(codeset, name) == 0) {
            return true;
        }
    }
    return false;
}

std::string describeError(int error) {
    return std::strerror(error);
}

bool outputFailuresReported = false;
// The error of standard output's first failure, 0 while it has taken everything: a number rather
// than its text, so that start-up has no global string to construct and register for destruction.
int firstOutputError = 0;

// Whether opening `name` failed with `error` because it is a link to a place that cannot be
// reached: the system gives the same error for a working directory that has gone.
bool leadsNowhere(const std::string& name, int error) {
    struct stat status {};
    return (error == ENOENT || error == ENOTDIR || error == ELOOP) &&
           lstat(name.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

}  // namespace

namespace shared {

FileOutcome outcomeOf(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return {FileFailure::PermissionDenied, {}};
        case ENOSPC:
            return {FileFailure::DiskFull, {}};
        case EROFS:
            return {FileFailure::ReadOnlyFileSystem, {}};
        case EDQUOT:
            return {FileFailure::QuotaExceeded, {}};
        case EISDIR:
            return {FileFailure::DirectoryInTheWay, {}};
        // A name that goes on past a file (record.txt/x) names nothing, as Windows says too.
        case ENOENT:
        case ENOTDIR:
            return {FileFailure::NotFound, {}};
        case EMFILE:
        case ENFILE:
            return {FileFailure::TooManyOpenFiles, {}};
        case EIO:
            return {FileFailure::InputOutputError, {}};
        case ENXIO:
        case ENODEV:
            return {FileFailure::NotRegularFile, {}};
        case EBADF:
            return {FileFailure::NotOpen, {}};
        case EPIPE:
            return {FileFailure::ReaderGone, {}};
        default:
            return {FileFailure::Other, describeError(error)};
    }
}

FileOutcome outcomeOfOpening(const std::string& name, int error) {
    struct stat status {};
    if (stat(name.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
        return {FileFailure::NotRegularFile, {}};
    }
    return leadsNowhere(name, error) ? FileOutcome{FileFailure::PlaceUnreachable, {}}
                                     : outcomeOf(error);
}

}  // namespace shared

namespace {

using shared::outcomeOf;
using shared::outcomeOfOpening;

enum class Lock { Held, Busy, NotOffered };

// Other runs of the program hold the lock for one write only, so a few short tries get it; a lock
// held for longer belongs to a program that is stuck, and waiting on it would hold the run up.
Lock lockForAppend(int file) {
    constexpr int kTries = 50;
    constexpr timespec kPauseBetweenTries{0, 10'000'000};
    for (int tried = 1;; ++tried) {
        if (flock(file, LOCK_EX | LOCK_NB) == 0) {
            return Lock::Held;
        }
        if (errno == EINTR) {
            continue;
        }
        // Some network file systems offer no locks: appending there works as it did without them.
        if (errno != EWOULDBLOCK) {
            return Lock::NotOffered;
        }
        if (tried == kTries) {
            return Lock::Busy;
        }
        nanosleep(&kPauseBetweenTries, nullptr);
    }
}

// Writes `bytes` at the end of `file`, which this process has locked where the file system offers
// locks. A write that comes up short (a disk that fills up on the way) would leave the start of a
// text, and the next text would follow it on the same line: the file is cut back to the size it
// had.
FileOutcome writeWholeOrNothing(int file, std::string_view bytes) {
    struct stat status {};
    if (fstat(file, &status) != 0) {
        return outcomeOf(errno);
    }
    // O_APPEND puts each write at the end even when a program that takes no lock writes too.
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t count = write(file, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            // A write that takes nothing without an error is a failure too: trying again could
            // loop for ever.
            const int error = count < 0 ? errno : EIO;
            // Should cutting back fail as well, the warning still tells of the failure.
            if (written > 0) {
                while (ftruncate(file, status.st_size) != 0 && errno == EINTR) {
                }
            }
            return outcomeOf(error);
        }
        written += static_cast<std::size_t>(count);
    }
    return {};
}

// Standard output that cannot be written (its reader gone, its disk full) can show nothing more,
// and a result line is recorded only once it has been shown: the process ends here. A closed pipe
// ends it by SIGPIPE, as it ends any filter, even when the parent left that signal ignored.
void endIfOutputIsLost(StandardStream stream) {
    if (stream != StandardStream::Output || !std::ferror(stdout)) {
        return;
    }
    if (outputFailuresReported) {
        if (firstOutputError == 0) {
            firstOutputError = errno != 0 ? errno : EIO;
        }
        return;
    }
    if (errno == EPIPE) {
        std::signal(SIGPIPE, SIG_DFL);
        std::raise(SIGPIPE);
    }
    _exit(1);
}

}  // namespace

StreamForm streamForm(StandardStream stream) {
    if (isatty(descriptorOf(stream)) == 1 && !localeIsShiftJis()) {
        return StreamForm::Utf8Bytes;
    }
    return StreamForm::Cp932Bytes;
}

StreamForm streamFormOfLocale(StandardStream) {
    return localeIsShiftJis() ? StreamForm::Cp932Bytes : StreamForm::Utf8Bytes;
}

void writeStandard(StandardStream stream, std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), fileOf(stream));
    endIfOutputIsLost(stream);
}

void writeStandardExactly(StandardStream stream, std::string_view bytes) {
    // POSIX streams never convert line ends.
    writeStandard(stream, bytes);
}

void writeConsole(StandardStream, std::u16string_view) {
    // No POSIX stream has the UTF-16 console form: a terminal here takes bytes.
}

void flushStandard(StandardStream stream) {
    std::fflush(fileOf(stream));
    endIfOutputIsLost(stream);
}

void reportOutputFailures() {
    outputFailuresReported = true;
}

FileOutcome outputFailure() {
    return firstOutputError != 0 ? outcomeOf(firstOutputError) : FileOutcome{};
}

std::size_t readStandardInput(char* buffer, std::size_t capacity) {
    for (;;) {
        const ssize_t count = read(STDIN_FILENO, buffer, capacity);
        if (count >= 0) {
            return static_cast<std::size_t>(count);
        }
        if (errno != EINTR) {
            return 0;
        }
    }
}

FileOutcome appendToFile(std::u8string_view utf8Name, std::string_view bytes) {
    const std::string name(utf8Name.begin(), utf8Name.end());
    // Without O_NONBLOCK, opening a FIFO that no one reads would wait for ever; with it, such an
    // open fails, and any other file that is not a regular one is turned away once open. On a
    // regular file O_NONBLOCK changes nothing.
    const int file =
        open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (file < 0) {
        return outcomeOfOpening(name, errno);
    }
    struct stat status {};
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(file);
        return {FileFailure::NotRegularFile, {}};
    }
    FileOutcome outcome;
    switch (lockForAppend(file)) {
        case Lock::Held:
        case Lock::NotOffered:
            outcome = writeWholeOrNothing(file, bytes);
            break;
        case Lock::Busy:
            outcome = {FileFailure::LockedByAnotherProgram, {}};
            break;
    }
    // Closing lets the lock go.
    if (close(file) != 0 && outcome.failure == FileFailure::None && errno != EINTR) {
        outcome = outcomeOf(errno);
    }
    return outcome;
}

std::string readFileStart(std::u8string_view utf8Name, std::size_t count) {
    const std::string name(utf8Name.begin(), utf8Name.end());
    const int file = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) {
        return {};
    }
    std::string start(count, '\0');
    std::size_t got = 0;
    struct stat status {};
    if (fstat(file, &status) == 0 && S_ISREG(status.st_mode)) {
        while (got < count) {
            const ssize_t read =
                pread(file, start.data() + got, count - got, static_cast<off_t>(got));
            if (read > 0) {
                got += static_cast<std::size_t>(read);
            } else if (read == 0 || errno != EINTR) {
                break;
            }
        }
    }
    close(file);
    start.resize(got);
    return start;
}

FileOutcome readFileInPieces(std::u8string_view utf8Name,
                             const std::function<void(std::string_view)>& consume) {
    const std::string name(utf8Name.begin(), utf8Name.end());
    const int file = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        const int error = errno;
        return leadsNowhere(name, error) ? FileOutcome{FileFailure::PlaceUnreachable, {}}
                                         : outcomeOf(error);
    }
    posix_fadvise(file, 0, 0, POSIX_FADV_SEQUENTIAL);
    const auto buffer = std::make_unique<char[]>(kReadPieceSize);
    FileOutcome failure;
    for (;;) {
        const ssize_t count = read(file, buffer.get(), kReadPieceSize);
        if (count > 0) {
            consume({buffer.get(), static_cast<std::size_t>(count)});
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            failure = outcomeOf(errno);
            break;
        }
    }
    close(file);
    return failure;
}

int terminalColumns(StandardStream stream) {
    struct winsize size {};
    if (isatty(descriptorOf(stream)) != 1 || ioctl(descriptorOf(stream), TIOCGWINSZ, &size) != 0) {
        return 0;
    }
    return size.ws_col;
}

std::int32_t localUtcOffsetAt(std::int64_t secondsSinceEpoch) {
    const auto moment = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr) {
        return 0;
    }
    return static_cast<std::int32_t>(local.tm_gmtoff);
}

bool isTerminal(StandardStream stream) {
    return isatty(descriptorOf(stream)) == 1;
}

std::vector<std::u8string> commandLineArguments(int argc, char** argv) {
    std::vector<std::u8string> arguments;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument(argv[index]);
        arguments.emplace_back(argument.begin(), argument.end());
    }
    return arguments;
}

bool consoleClosesWithTheProgram() {
    return false;
}

}  // namespace karunemo::platform
