#include <fcntl.h>
#include <langinfo.h>
#include <strings.h>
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

#include "platform/platform.h"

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

AppendOutcome outcomeOf(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return {AppendFailure::PermissionDenied, {}};
        case ENOSPC:
            return {AppendFailure::DiskFull, {}};
        case EROFS:
            return {AppendFailure::ReadOnlyFileSystem, {}};
        case EDQUOT:
            return {AppendFailure::QuotaExceeded, {}};
        case EISDIR:
            return {AppendFailure::DirectoryInTheWay, {}};
        case ENOENT:
            return {AppendFailure::NoSuchDirectory, {}};
        case EMFILE:
        case ENFILE:
            return {AppendFailure::TooManyOpenFiles, {}};
        case EIO:
            return {AppendFailure::InputOutputError, {}};
        case ENXIO:
        case ENODEV:
            return {AppendFailure::NotRegularFile, {}};
        default:
            return {AppendFailure::Other, describeError(error)};
    }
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

std::string outputFailure() {
    return firstOutputError != 0 ? describeError(firstOutputError) : std::string();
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

AppendOutcome appendToFile(std::u8string_view utf8Name, std::string_view bytes) {
    const std::string name(utf8Name.begin(), utf8Name.end());
    // Without O_NONBLOCK, opening a FIFO that no one reads would wait for ever; with it, such an
    // open fails, and any other file that is not a regular one is turned away once open. On a
    // regular file O_NONBLOCK changes nothing.
    const int file =
        open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (file < 0) {
        const int error = errno;
        struct stat status {};
        if (stat(name.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
            !S_ISDIR(status.st_mode)) {
            return {AppendFailure::NotRegularFile, {}};
        }
        return outcomeOf(error);
    }
    struct stat status {};
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(file);
        return {AppendFailure::NotRegularFile, {}};
    }
    // O_APPEND puts each write at the end even when other processes append to the same file, and
    // the texts are short enough that one write carries the whole of one.
    AppendOutcome outcome;
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t count = write(file, bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            outcome = outcomeOf(errno);
            break;
        }
        if (count == 0) {
            // Nothing written and no error: trying again would loop for ever.
            outcome = outcomeOf(EIO);
            break;
        }
        written += static_cast<std::size_t>(count);
    }
    if (close(file) != 0 && outcome.failure == AppendFailure::None && errno != EINTR) {
        outcome = outcomeOf(errno);
    }
    return outcome;
}

std::string readFileInPieces(std::u8string_view utf8Name,
                             const std::function<void(std::string_view)>& consume) {
    const std::string name(utf8Name.begin(), utf8Name.end());
    const int file = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return describeError(errno);
    }
    posix_fadvise(file, 0, 0, POSIX_FADV_SEQUENTIAL);
    const auto buffer = std::make_unique<char[]>(kReadPieceSize);
    std::string failure;
    for (;;) {
        const ssize_t count = read(file, buffer.get(), kReadPieceSize);
        if (count > 0) {
            consume({buffer.get(), static_cast<std::size_t>(count)});
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            failure = describeError(errno);
            break;
        }
    }
    close(file);
    return failure;
}

std::optional<std::int64_t> modificationTime(std::u8string_view utf8Name) {
    const std::string name(utf8Name.begin(), utf8Name.end());
    struct stat status {};
    if (stat(name.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(status.st_mtime);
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
