// File functions only karunemo-tally calls, apart so that karunemo does not import what they call.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/windows_shared.h"

namespace karunemo::platform {
namespace {

using shared::outcomeOf;
using shared::secondsSinceEpochOf;
using shared::utf8FromWide;
using shared::wideFromUtf8;

// What the system knows of the file or directory named `name`, through any links; nothing when
// there is none or it cannot be looked at. No access is asked for, so that a file that another
// program holds open can still be looked at.
std::optional<BY_HANDLE_FILE_INFORMATION> informationOf(const std::wstring& name) {
    const HANDLE file =
        CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    const BOOL got = GetFileInformationByHandle(file, &information);
    // Kept over the close, for the caller to say why.
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (got == 0) {
        SetLastError(error);
        return std::nullopt;
    }
    return information;
}

bool isSameFile(const BY_HANDLE_FILE_INFORMATION& first, const BY_HANDLE_FILE_INFORMATION& second) {
    return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

// The full name of the file that `name` leads to through symbolic links and junctions, as the
// system resolves it: a replace moves over that file, not over a link to it. `name` itself when
// nothing is there.
std::wstring followedLinks(const std::wstring& name) {
    const HANDLE file =
        CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return name;
    }
    std::wstring target(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFinalPathNameByHandleW(file, target.data(), static_cast<DWORD>(target.size()),
                                      FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) {
            target = name;
            break;
        }
        // Too small a buffer gets the length needed, its terminating null counted.
        if (length < target.size()) {
            target.resize(length);
            break;
        }
        target.resize(length);
    }
    CloseHandle(file);
    return target;
}

// Why `limits` keep the file under `name` from being replaced; no failure when nothing is there.
FileOutcome refusalOf(const std::wstring& name, const ReplaceLimits& limits) {
    const std::optional<BY_HANDLE_FILE_INFORMATION> there = informationOf(name);
    if (!there) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND ? FileOutcome{} : outcomeOf(error);
    }
    if ((there->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return {FileFailure::DirectoryInTheWay, {}};
    }
    if (!limits.keptFile.empty()) {
        const std::optional<BY_HANDLE_FILE_INFORMATION> kept =
            informationOf(wideFromUtf8(limits.keptFile));
        if (kept && isSameFile(*kept, *there)) {
            return {FileFailure::KeptFile, {}};
        }
    }
    if (!limits.startsAsOwn(utf8FromWide(name))) {
        return {FileFailure::ForeignFile, {}};
    }
    if ((there->dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return {FileFailure::PermissionDenied, {}};
    }
    return {};
}

}  // namespace

bool sameFile(std::u8string_view first, std::u8string_view second) {
    const std::optional<BY_HANDLE_FILE_INFORMATION> firstFile = informationOf(wideFromUtf8(first));
    const std::optional<BY_HANDLE_FILE_INFORMATION> secondFile =
        informationOf(wideFromUtf8(second));
    return firstFile && secondFile && isSameFile(*firstFile, *secondFile);
}

bool isFolder(std::u8string_view utf8Name) {
    const DWORD attributes = GetFileAttributesW(wideFromUtf8(utf8Name).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::u8string nameInFolder(std::u8string_view utf8Folder, std::u8string_view utf8Name) {
    std::u8string name(utf8Folder);
    // "C:" alone is the working folder of drive C, where a name goes on with no separator.
    const bool endsInSeparator =
        name.ends_with(u8'\\') || name.ends_with(u8'/') || (name.size() == 2 && name[1] == u8':');
    if (!name.empty() && !endsInSeparator) {
        name += u8'\\';
    }
    return name.append(utf8Name);
}

std::u8string absoluteName(std::u8string_view utf8Name) {
    const std::wstring name = wideFromUtf8(utf8Name.empty() ? std::u8string_view(u8".") : utf8Name);
    const DWORD length = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (length == 0) {
        return std::u8string(utf8Name);
    }
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(name.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length) {
        return std::u8string(utf8Name);
    }
    full.resize(written);
    // A drive's root keeps its separator: "C:\\" is not "C:".
    if (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) {
        full.pop_back();
    }
    return utf8FromWide(full);
}

FileOutcome replaceFile(std::u8string_view utf8Name, std::string_view bytes,
                        const ReplaceLimits& limits) {
    const std::wstring name = followedLinks(wideFromUtf8(utf8Name));
    if (const FileOutcome refusal = refusalOf(name, limits); refusal.failure != FileFailure::None) {
        return refusal;
    }
    // Beside the file, so that the move stays on its volume; CREATE_NEW never takes over a file
    // that is there already.
    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = name + L"." + std::to_wstring(GetCurrentProcessId()) + L"." +
                    std::to_wstring(attempt) + L".new";
        file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE &&
            (GetLastError() != ERROR_FILE_EXISTS || attempt == 100)) {
            return outcomeOf(GetLastError());
        }
    }
    DWORD error = 0;
    for (std::size_t written = 0; error == 0 && written < bytes.size();) {
        DWORD count = 0;
        const auto request =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1 << 30));
        if (WriteFile(file, bytes.data() + written, request, &count, nullptr) == 0) {
            error = GetLastError();
        } else if (count == 0) {
            error = ERROR_WRITE_FAULT;
        }
        written += count;
    }
    // Flushed before the move: after a crash the name holds the old file or the whole new one.
    if (error == 0 && FlushFileBuffers(file) == 0) {
        error = GetLastError();
    }
    if (CloseHandle(file) == 0 && error == 0) {
        error = GetLastError();
    }
    // Checked again at the last moment: another file may have been put under the name meanwhile.
    FileOutcome outcome = error == 0 ? refusalOf(name, limits) : outcomeOf(error);
    // A device name (CON, NUL, …) is no file to replace; the move refuses it as well.
    if (outcome.failure == FileFailure::None &&
        MoveFileExW(temporary.c_str(), name.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        outcome = outcomeOf(GetLastError());
    }
    if (outcome.failure != FileFailure::None) {
        DeleteFileW(temporary.c_str());
    }
    return outcome;
}

std::optional<std::int64_t> modificationTime(std::u8string_view utf8Name) {
    const std::wstring name = wideFromUtf8(utf8Name);
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &attributes) == 0 ||
        (attributes.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
        return std::nullopt;
    }
    return secondsSinceEpochOf(attributes.ftLastWriteTime);
}

}  // namespace karunemo::platform
