#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <fcntl.h>
#include <io.h>
#include <windows.h>

// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/windows_shared.h"

namespace karunemo::platform {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

std::FILE* fileOf(StandardStream stream) {
    return stream == StandardStream::Output ? stdout : stderr;
}

HANDLE handleOf(StandardStream stream) {
    return GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

// The system's own text for `error`, in English so that it is ASCII whatever the user's language;
// a bare number when that text is not installed.
std::string describeError(DWORD error) {
    char* message = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
        reinterpret_cast<char*>(&message), 0, nullptr);
    std::string description(message != nullptr ? message : "", length);
    LocalFree(message);
    // The system's texts end in a full stop and a line end, which the warning around it has not.
    while (!description.empty() && (description.back() == '.' || description.back() == '\r' ||
                                    description.back() == '\n' || description.back() == ' ')) {
        description.pop_back();
    }
    const bool ascii = std::all_of(description.begin(), description.end(),
                                   [](char byte) { return byte >= 0x20 && byte < 0x7F; });
    if (description.empty() || !ascii) {
        description = "Windows error " + std::to_string(error);
    }
    return description;
}

// ERROR_DISK_QUOTA_EXCEEDED, which not every SDK's headers define.
constexpr DWORD kDiskQuotaExceeded = 1295;

// A FILETIME counts 100-nanosecond ticks from 1601-01-01 00:00:00 UTC.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;

}  // namespace

namespace shared {

FileOutcome outcomeOf(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
            return {FileFailure::PermissionDenied, {}};
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return {FileFailure::DiskFull, {}};
        case ERROR_WRITE_PROTECT:
            return {FileFailure::ReadOnlyFileSystem, {}};
        case kDiskQuotaExceeded:
            return {FileFailure::QuotaExceeded, {}};
        case ERROR_DIRECTORY:
            return {FileFailure::DirectoryInTheWay, {}};
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return {FileFailure::NotFound, {}};
        case ERROR_CANT_RESOLVE_FILENAME:
            return {FileFailure::PlaceUnreachable, {}};
        case ERROR_TOO_MANY_OPEN_FILES:
            return {FileFailure::TooManyOpenFiles, {}};
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return {FileFailure::LockedByAnotherProgram, {}};
        case ERROR_WRITE_FAULT:
        case ERROR_READ_FAULT:
        case ERROR_IO_DEVICE:
        case ERROR_CRC:
            return {FileFailure::InputOutputError, {}};
        case ERROR_INVALID_HANDLE:
            return {FileFailure::NotOpen, {}};
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:
            return {FileFailure::ReaderGone, {}};
        default:
            return {FileFailure::Other, describeError(error)};
    }
}

std::wstring wideFromUtf8(std::u8string_view utf8) {
    const char* bytes = reinterpret_cast<const char*>(utf8.data());
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes, size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes, size, wide.data(), length);
    return wide;
}

std::u8string utf8FromWide(std::wstring_view wide) {
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::u8string utf8(static_cast<std::size_t>(length), u8'\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, reinterpret_cast<char*>(utf8.data()), length,
                        nullptr, nullptr);
    return utf8;
}

std::int64_t secondsSinceEpochOf(FILETIME time) {
    const std::int64_t ticks = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    // Rounded down, as POSIX gives a file's time in whole seconds.
    const std::int64_t seconds = ticks / kTicksPerSecond;
    return seconds - kSecondsFrom1601To1970;
}

}  // namespace shared

namespace {

using shared::outcomeOf;
using shared::secondsSinceEpochOf;
using shared::utf8FromWide;
using shared::wideFromUtf8;

// The same for an error of the C runtime, which its standard streams report in errno.
FileOutcome outcomeOfRuntimeError(int error) {
    switch (error) {
        case EACCES:
            return {FileFailure::PermissionDenied, {}};
        case ENOSPC:
            return {FileFailure::DiskFull, {}};
        case EIO:
            return {FileFailure::InputOutputError, {}};
        case EBADF:
            return {FileFailure::NotOpen, {}};
        case EPIPE:
            return {FileFailure::ReaderGone, {}};
        default:
            return {FileFailure::Other, std::strerror(error)};
    }
}

// Windows refuses to open a directory as a file with the error it gives for a file it may not open.
bool isDirectoryRefused(const std::wstring& name, DWORD error) {
    const DWORD attributes = GetFileAttributesW(name.c_str());
    return error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Why opening `name` for an append failed with `error`.
FileOutcome outcomeOfOpening(const std::wstring& name, DWORD error) {
    if (isDirectoryRefused(name, error)) {
        return {FileFailure::DirectoryInTheWay, {}};
    }
    // Opening creates a file that is not there, so a file that cannot be found, or a path that
    // cannot be found under a name that is there (a link itself, not what it leads to), is the
    // place that a link leads to.
    if (error == ERROR_FILE_NOT_FOUND ||
        (error == ERROR_PATH_NOT_FOUND &&
         GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES)) {
        return {FileFailure::PlaceUnreachable, {}};
    }
    return outcomeOf(error);
}

enum class Lock { Held, Busy, NotOffered };

// Windows locks are mandatory: a lock on the record's own bytes would make a tally that reads it
// fail. Appends lock one byte far past the end of any record instead.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;

// Other runs of the program hold the lock for one write only, so a few short tries get it; a lock
// held for longer belongs to a program that is stuck, and waiting on it would hold the run up.
Lock lockForAppend(HANDLE file) {
    constexpr int kTries = 50;
    constexpr DWORD kPauseBetweenTriesInMilliseconds = 10;
    for (int tried = 1;; ++tried) {
        OVERLAPPED place{};
        place.OffsetHigh = kLockOffsetHigh;
        if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                       &place) != 0) {
            return Lock::Held;
        }
        // Some network shares offer no locks: appending there works as it did without them.
        if (GetLastError() != ERROR_LOCK_VIOLATION) {
            return Lock::NotOffered;
        }
        if (tried == kTries) {
            return Lock::Busy;
        }
        Sleep(kPauseBetweenTriesInMilliseconds);
    }
}

// Writes `bytes` at the end of `file`, which this process has locked where the file system offers
// locks. A write that comes up short (a disk that fills up on the way) would leave the start of a
// text, and the next text would follow it on the same line: the file is cut back to the size it
// had.
FileOutcome writeWholeOrNothing(HANDLE file, std::string_view bytes) {
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size) == 0) {
        return outcomeOf(GetLastError());
    }
    for (std::size_t written = 0; written < bytes.size();) {
        // This offset writes at the end of the file as it is at the time of the write, as append
        // access does, even when a program that takes no lock writes too.
        OVERLAPPED atTheEnd{};
        atTheEnd.Offset = 0xFFFFFFFF;
        atTheEnd.OffsetHigh = 0xFFFFFFFF;
        DWORD count = 0;
        const BOOL wrote = WriteFile(file, bytes.data() + written,
                                     static_cast<DWORD>(bytes.size() - written), &count, &atTheEnd);
        if (wrote == 0 || count == 0) {
            // A write that takes nothing without an error is a failure too: trying again could
            // loop for ever.
            const DWORD error = wrote == 0 ? GetLastError() : ERROR_WRITE_FAULT;
            if (written > 0 && SetFilePointerEx(file, size, nullptr, FILE_BEGIN) != 0) {
                SetEndOfFile(file);
            }
            return outcomeOf(error);
        }
        written += count;
    }
    return {};
}

FILETIME fileTimeOf(std::int64_t secondsSinceEpoch) {
    const auto ticks =
        static_cast<std::uint64_t>((secondsSinceEpoch + kSecondsFrom1601To1970) * kTicksPerSecond);
    return {static_cast<DWORD>(ticks & 0xFFFFFFFF), static_cast<DWORD>(ticks >> 32)};
}

bool outputFailuresReported = false;
FileOutcome firstOutputFailure;

// Standard output that cannot be written (its reader gone, its disk full) can show nothing more,
// and a result line is recorded only once it has been shown: the process ends here, unless the
// program asked to be told.
void lostOutput(const FileOutcome& reason) {
    if (!outputFailuresReported) {
        std::_Exit(1);
    }
    if (firstOutputFailure.failure == FileFailure::None) {
        firstOutputFailure = reason;
    }
}

void endIfOutputIsLost(StandardStream stream) {
    if (stream == StandardStream::Output && std::ferror(stdout)) {
        lostOutput(outcomeOfRuntimeError(errno != 0 ? errno : EIO));
    }
}

}  // namespace

StreamForm streamForm(StandardStream stream) {
    // Only a console has a console mode; a pipe or a file redirected to the stream has none.
    DWORD mode = 0;
    if (GetConsoleMode(handleOf(stream), &mode) != 0) {
        return StreamForm::Utf16Console;
    }
    return StreamForm::Cp932Bytes;
}

StreamForm streamFormOfLocale(StandardStream stream) {
    return streamForm(stream);
}

void writeStandard(StandardStream stream, std::string_view bytes) {
    // Through the C runtime, whose standard streams are in text mode: each LF goes out as CR LF,
    // as every Windows program writes its redirected output.
    std::fwrite(bytes.data(), 1, bytes.size(), fileOf(stream));
    endIfOutputIsLost(stream);
}

void writeStandardExactly(StandardStream stream, std::string_view bytes) {
    // Binary mode for these bytes alone: text mode would turn their CR LF into CR CR LF.
    std::FILE* file = fileOf(stream);
    std::fflush(file);
    const int previousMode = _setmode(_fileno(file), _O_BINARY);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fflush(file);
    if (previousMode != -1) {
        _setmode(_fileno(file), previousMode);
    }
    endIfOutputIsLost(stream);
}

void writeConsole(StandardStream stream, std::u16string_view text) {
    const HANDLE console = handleOf(stream);
    while (!text.empty()) {
        // A console takes a limited amount in one call; older ones refuse large writes outright.
        constexpr std::size_t kLargestWrite = 8192;
        const auto count = static_cast<DWORD>(std::min(text.size(), kLargestWrite));
        DWORD written = 0;
        if (WriteConsoleW(console, reinterpret_cast<const wchar_t*>(text.data()), count, &written,
                          nullptr) == 0 ||
            written == 0) {
            if (stream == StandardStream::Output) {
                lostOutput(outcomeOf(GetLastError()));
            }
            return;
        }
        text.remove_prefix(written);
    }
}

void flushStandard(StandardStream stream) {
    std::fflush(fileOf(stream));
    endIfOutputIsLost(stream);
}

void reportOutputFailures() {
    outputFailuresReported = true;
}

FileOutcome outputFailure() {
    return firstOutputFailure;
}

std::size_t readStandardInput(char* buffer, std::size_t capacity) {
    // The C runtime's text mode reads as scanf would: CR LF becomes LF, and Ctrl+Z (typed at the
    // start of a console line, or a byte 1A in a pipe) ends the input.
    const auto request = static_cast<unsigned>(std::min<std::size_t>(capacity, INT_MAX));
    const int count = _read(_fileno(stdin), buffer, request);
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

FileOutcome appendToFile(std::u8string_view utf8Name, std::string_view bytes) {
    // The wide name is the same whatever the ANSI code page, which a narrow name would depend on.
    const std::wstring name = wideFromUtf8(utf8Name);
    // Write access as well as append access, which alone cannot cut a short write back off.
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return outcomeOfOpening(name, GetLastError());
    }
    // A device or a pipe under that name is no record.
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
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
    if (CloseHandle(file) == 0 && outcome.failure == FileFailure::None) {
        outcome = outcomeOf(GetLastError());
    }
    return outcome;
}

std::string readFileStart(std::u8string_view utf8Name, std::size_t count) {
    const std::wstring name = wideFromUtf8(utf8Name);
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return {};
    }
    std::string start(count, '\0');
    std::size_t got = 0;
    if (GetFileType(file) == FILE_TYPE_DISK) {
        DWORD read = 1;
        while (got < count && read > 0 &&
               ReadFile(file, start.data() + got, static_cast<DWORD>(count - got), &read,
                        nullptr) != 0) {
            got += read;
        }
    }
    CloseHandle(file);
    start.resize(got);
    return start;
}

FileOutcome readFileInPieces(std::u8string_view utf8Name,
                             const std::function<void(std::string_view)>& consume) {
    const std::wstring name = wideFromUtf8(utf8Name);
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return isDirectoryRefused(name, error) ? FileOutcome{FileFailure::DirectoryInTheWay, {}}
                                               : outcomeOf(error);
    }
    const auto buffer = std::make_unique<char[]>(kReadPieceSize);
    FileOutcome failure;
    for (;;) {
        DWORD count = 0;
        if (ReadFile(file, buffer.get(), static_cast<DWORD>(kReadPieceSize), &count, nullptr) ==
            0) {
            failure = outcomeOf(GetLastError());
            break;
        }
        if (count == 0) {
            break;
        }
        consume({buffer.get(), count});
    }
    CloseHandle(file);
    return failure;
}

int terminalColumns(StandardStream stream) {
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    if (GetConsoleScreenBufferInfo(handleOf(stream), &screen) == 0) {
        return 0;
    }
    return screen.srWindow.Right - screen.srWindow.Left + 1;
}

std::int32_t localUtcOffsetAt(std::int64_t secondsSinceEpoch) {
    // The system's zone with its rules for daylight saving time; the C runtime's localtime would
    // take TZ instead when it is set.
    TIME_ZONE_INFORMATION zone{};
    if (GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) {
        return 0;
    }
    SYSTEMTIME utc{};
    SYSTEMTIME local{};
    FILETIME utcFile = fileTimeOf(secondsSinceEpoch);
    if (FileTimeToSystemTime(&utcFile, &utc) == 0 ||
        SystemTimeToTzSpecificLocalTime(&zone, &utc, &local) == 0) {
        return static_cast<std::int32_t>(-zone.Bias * 60);
    }
    FILETIME localFile{};
    if (SystemTimeToFileTime(&local, &localFile) == 0) {
        return static_cast<std::int32_t>(-zone.Bias * 60);
    }
    return static_cast<std::int32_t>(secondsSinceEpochOf(localFile) - secondsSinceEpoch);
}

bool isTerminal(StandardStream stream) {
    DWORD mode = 0;
    return GetConsoleMode(handleOf(stream), &mode) != 0;
}

std::vector<std::u8string> commandLineArguments(int, char**) {
    // argv holds the arguments in the ANSI code page, which cannot carry every file name; the wide
    // command line can.
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::u8string> arguments;
    for (int index = 1; wide != nullptr && index < count; ++index) {
        arguments.push_back(utf8FromWide(wide[index]));
    }
    LocalFree(wide);
    return arguments;
}

bool consoleClosesWithTheProgram() {
    // Started from cmd or PowerShell, the program shares their console, and the list has the shell
    // too.
    DWORD processes[2];
    return streamForm(StandardStream::Output) == StreamForm::Utf16Console &&
           GetConsoleProcessList(processes, 2) == 1;
}

}  // namespace karunemo::platform
