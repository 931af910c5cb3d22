// What the program needs from the operating system, and nothing more. Only the platform_*.cpp
// files behind this header know POSIX or Windows; the build picks those of one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace karunemo::platform {

enum class StandardStream { Output, Error };

// How a standard stream must be given the program's texts, which are code page 932, for them to
// show right.
enum class StreamForm {
    // A pipe, a file, or a terminal that reads Shift_JIS: the bytes as they are.
    Cp932Bytes,
    // A POSIX terminal whose locale is not Shift_JIS (a UTF-8 locale, or the C locale): code page
    // 932 bytes would show there as mojibake, UTF-8 does not.
    Utf8Bytes,
    // A Windows console: UTF-16 text, which it shows right whatever its code page.
    Utf16Console,
};

StreamForm streamForm(StandardStream stream);

// The form that follows the user's character set whether the stream is a terminal or not, for
// output meant to be read through a pager or searched: on POSIX code page 932 bytes when the
// locale is Shift_JIS and UTF-8 otherwise (the C locale, which cannot show Japanese at all,
// included); on Windows the same as streamForm.
StreamForm streamFormOfLocale(StandardStream stream);

// Writes `bytes` to a stream of a byte form, as a program of the platform writes text: on Windows
// in text mode, so each line feed goes out as CR LF. Output may be held in a buffer until
// flushStandard. When standard output can no longer be written (its reader gone, its disk full),
// this and flushStandard end the process, since nothing more could be shown; unless the program
// has called reportOutputFailures.
void writeStandard(StandardStream stream, std::string_view bytes);

// Writes `bytes` to a stream exactly as they are, with no line-end conversion on any platform: for
// output in a file format of its own, such as CSV with its CR LF line ends.
void writeStandardExactly(StandardStream stream, std::string_view bytes);

// Writes `text` to a stream whose form is Utf16Console, at once.
void writeConsole(StandardStream stream, std::u16string_view text);

void flushStandard(StandardStream stream);

// From now on a standard output that can no longer be written does not end the process: what
// cannot be written is dropped, and outputFailure says why, so that a program which only reports
// can say so and exit with a status of its own. A reader that has gone still ends the process by
// SIGPIPE on POSIX when that signal has its default action, as it ends any filter.
void reportOutputFailures();

// Reads up to `capacity` bytes of standard input and returns how many it read, 0 at the end of
// input or on a read error. It returns as soon as some bytes are there (a terminal gives a line
// at a time) rather than waiting for the buffer to fill. A Windows console gives bytes in its
// input code page.
std::size_t readStandardInput(char* buffer, std::size_t capacity);

// Why an append to a file or a read of it failed: the usual causes by name, so that the program can
// give them in its own words on every platform, and Other for the rest, with the system's own text.
enum class FileFailure {
    None,
    PermissionDenied,
    DiskFull,
    ReadOnlyFileSystem,
    QuotaExceeded,
    // A directory under the file's name.
    DirectoryInTheWay,
    // Nothing under the name, or no directory for it to lie in: for an append, which creates the
    // file, the working directory has gone.
    NotFound,
    // The name is a link to a place that does not exist or cannot be entered.
    PlaceUnreachable,
    TooManyOpenFiles,
    InputOutputError,
    // A FIFO, a socket or a device, which is never appended to: a FIFO could block the program.
    NotRegularFile,
    // Another program keeps the file locked, or open without sharing it, for longer than an append
    // takes.
    LockedByAnotherProgram,
    // The file that a replace must keep (the record), reached under another name.
    KeptFile,
    // A file that does not start as the replacing program's own files do: someone else's, left as
    // it is.
    ForeignFile,
    // The stream or file written to is not open (standard output closed by the shell).
    NotOpen,
    // The program that read the pipe written to has ended.
    ReaderGone,
    Other,
};

struct FileOutcome {
    FileFailure failure = FileFailure::None;
    // For Other, the system's text for the failure, in ASCII.
    std::string systemText;
};

// None while standard output has taken everything; otherwise why it failed first, named as for
// an append to a file.
FileOutcome outputFailure();

// Appends `bytes` to the regular file named `utf8Name` in the working directory, creating it when
// it does not exist and keeping what it holds, in one open, write and close. The bytes go to the
// file as they are, whole or not at all: an append that cannot be written whole is cut back off.
// Appends of other processes that use this function come before or after, never inside. Anything
// other than a regular (on Windows: disk) file under that name is left alone, and neither opening
// nor appending ever waits on another process for more than a moment.
FileOutcome appendToFile(std::u8string_view utf8Name, std::string_view bytes);

// Up to the first `count` bytes of the regular file named `utf8Name`: fewer when the file is
// shorter, none when it cannot be read or is no regular file. Never waits for another process.
std::string readFileStart(std::u8string_view utf8Name, std::size_t count);

// Reads the file named `utf8Name` (relative to the working directory, or a full path) from start
// to end, handing its bytes to `consume` in order, one piece of at most kReadPieceSize bytes at a
// time, so that memory does not grow with the file. Says why it failed when it could not read the
// whole file.
inline constexpr std::size_t kReadPieceSize = 256 * 1024;
FileOutcome readFileInPieces(std::u8string_view utf8Name,
                             const std::function<void(std::string_view)>& consume);

// Whether the names `first` and `second` lead to one and the same file, however each is spelled
// and through whatever links, hard or symbolic: the files themselves are compared (device and
// inode on POSIX, volume and file index on Windows), never the names. False when either cannot be
// looked at.
bool sameFile(std::u8string_view first, std::u8string_view second);

// Whether `utf8Name` names a folder (a directory), through any links.
bool isFolder(std::u8string_view utf8Name);

// The name of the file `utf8Name` in the folder `utf8Folder`, joined with the platform's
// separator unless the folder's name ends in one.
std::u8string nameInFolder(std::u8string_view utf8Folder, std::u8string_view utf8Name);

// `utf8Name` as a full path from the root (on Windows with its drive), with "." and ".." taken
// away and no separator at its end: what a player can look for in a file manager. An empty name
// is the working folder's. The name as given when the working folder cannot be found.
std::u8string absoluteName(std::u8string_view utf8Name);

// Which files a replace may take the place of.
struct ReplaceLimits {
    // A file never replaced, under whatever name it is reached; empty for none.
    std::u8string_view keptFile;
    // A file already there is replaced only when it starts as one of these and the user may write
    // it (on Windows: it is not read-only).
    std::span<const std::string_view> ownStarts;

    // Whether the file named `utf8Name` starts as one of ownStarts.
    bool startsAsOwn(std::u8string_view utf8Name) const {
        std::size_t longest = 0;
        for (const std::string_view start : ownStarts) {
            longest = std::max(longest, start.size());
        }
        const std::string fileStart = readFileStart(utf8Name, longest);
        return std::any_of(ownStarts.begin(), ownStarts.end(),
                           [&](std::string_view start) { return fileStart.starts_with(start); });
    }
};

// Writes `bytes` as the whole of the file named `utf8Name`, replacing what it held: into a new
// file beside it, flushed to the disk, then renamed over the name in one step (on Windows
// MoveFileExW with MOVEFILE_REPLACE_EXISTING), so that the name never holds half a file. A
// symbolic link under the name is followed, and the file it leads to replaced, not the link.
// Anything other than a regular (on Windows: disk) file under that name is left alone, and so is
// any file that `limits` keeps, as they are just before the rename. Says why it failed when it
// could not; the new file does not stay then.
FileOutcome replaceFile(std::u8string_view utf8Name, std::string_view bytes,
                        const ReplaceLimits& limits);

// The columns of the terminal (on Windows: the console window) that the stream shows in, or 0
// when the stream is not one.
int terminalColumns(StandardStream stream);

// When the regular file named `utf8Name` was last written, in whole seconds since 1970-01-01
// 00:00:00 UTC, rounded down; nothing for a pipe, a device or a file that cannot be looked at,
// whose time says nothing about what was written into it.
std::optional<std::int64_t> modificationTime(std::u8string_view utf8Name);

// How far the local time zone is ahead of UTC, in seconds, at the moment `secondsSinceEpoch`
// (negative west of Greenwich), with daylight saving time where the zone has it. On Windows from
// the system's own zone setting, not from the C runtime, which would read TZ on its own.
std::int32_t localUtcOffsetAt(std::int64_t secondsSinceEpoch);

// Whether a standard stream is a terminal (a console on Windows), where progress can be shown.
bool isTerminal(StandardStream stream);

// The program's command-line arguments after its own name, in UTF-8. POSIX hands them over as the
// bytes typed; Windows must read them from the wide command line, since argv is in the ANSI code
// page there.
std::vector<std::u8string> commandLineArguments(int argc, char** argv);

// How many cores this process may run on, at least 1: those its affinity allows (which taskset,
// a container or a job object can narrow), or all the machine's when that cannot be read.
unsigned availableCores();

// Whether the program is alone in a console window that closes when it ends: on Windows, started
// from Explorer with a double click, so that what it showed would vanish at once. Never on POSIX,
// where a program is started from a terminal that stays.
bool consoleClosesWithTheProgram();

}  // namespace karunemo::platform
