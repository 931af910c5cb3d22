// File functions only karunemo-tally calls, apart so that karunemo does not import what they call.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/posix_shared.h"

namespace karunemo::platform {
namespace {

using shared::outcomeOf;
using shared::outcomeOfOpening;

// What the symbolic link `name` holds, or nothing when it cannot be read.
std::optional<std::string> linkContents(const std::string& name) {
    std::string contents(256, '\0');
    for (;;) {
        const ssize_t length = readlink(name.c_str(), contents.data(), contents.size());
        if (length < 0) {
            return std::nullopt;
        }
        if (static_cast<std::size_t>(length) < contents.size()) {
            contents.resize(static_cast<std::size_t>(length));
            return contents;
        }
        contents.resize(contents.size() * 2);
    }
}

// The name of the file that `name` leads to through symbolic links, which need not exist yet: a
// replace renames over that file, not over a link to it. Only the last part of each name needs
// following, since a rename through a linked directory changes the directory linked to. Nothing
// when the links go round or cannot be read.
std::optional<std::string> followedLinks(std::string name) {
    // As many links as Linux itself follows in one name.
    constexpr int kMostLinks = 40;
    for (int followed = 0; followed <= kMostLinks; ++followed) {
        struct stat status {};
        if (lstat(name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return name;
        }
        std::optional<std::string> target = linkContents(name);
        if (!target) {
            return std::nullopt;
        }
        const std::size_t slash = name.rfind('/');
        if (!target->starts_with('/') && slash != std::string::npos) {
            target->insert(0, name, 0, slash + 1);
        }
        name = std::move(*target);
    }
    return std::nullopt;
}

bool isSameFile(const struct stat& first, const struct stat& second) {
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Why `limits` keep the file under `name` from being replaced; no failure when nothing is there.
FileOutcome refusalOf(const std::string& name, const ReplaceLimits& limits) {
    struct stat status {};
    if (stat(name.c_str(), &status) != 0) {
        return errno == ENOENT ? FileOutcome{} : outcomeOf(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return {
            S_ISDIR(status.st_mode) ? FileFailure::DirectoryInTheWay : FileFailure::NotRegularFile,
            {}};
    }
    const std::string keptName(limits.keptFile.begin(), limits.keptFile.end());
    struct stat kept {};
    if (!keptName.empty() && stat(keptName.c_str(), &kept) == 0 && isSameFile(kept, status)) {
        return {FileFailure::KeptFile, {}};
    }
    if (!limits.startsAsOwn(std::u8string(name.begin(), name.end()))) {
        return {FileFailure::ForeignFile, {}};
    }
    // The rename needs the directory's permission alone: the file's own is asked for here.
    if (access(name.c_str(), W_OK) != 0) {
        return outcomeOf(errno);
    }
    return {};
}

}  // namespace

bool sameFile(std::u8string_view first, std::u8string_view second) {
    const std::string firstName(first.begin(), first.end());
    const std::string secondName(second.begin(), second.end());
    struct stat firstStatus {};
    struct stat secondStatus {};
    return stat(firstName.c_str(), &firstStatus) == 0 &&
           stat(secondName.c_str(), &secondStatus) == 0 && isSameFile(firstStatus, secondStatus);
}

bool isFolder(std::u8string_view utf8Name) {
    const std::string name(utf8Name.begin(), utf8Name.end());
    struct stat status {};
    return stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::u8string nameInFolder(std::u8string_view utf8Folder, std::u8string_view utf8Name) {
    std::u8string name(utf8Folder);
    if (!name.empty() && !name.ends_with(u8'/')) {
        name += u8'/';
    }
    return name.append(utf8Name);
}

std::u8string absoluteName(std::u8string_view utf8Name) {
    std::string name(utf8Name.begin(), utf8Name.end());
    if (!name.starts_with('/')) {
        // Worked out by hand rather than through std::filesystem, which would bring the C++
        // library's locales into karunemo's start-up.
        char* working = getcwd(nullptr, 0);
        if (working == nullptr) {
            return std::u8string(utf8Name);
        }
        name = std::string(working) + "/" + name;
        std::free(working);
    }
    // Lexically normal: no "." or empty part, and each ".." takes the part before it away.
    std::vector<std::string_view> parts;
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = std::string_view(name).substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::u8string absolute;
    for (const std::string_view part : parts) {
        absolute += u8'/';
        absolute.append(part.begin(), part.end());
    }
    return absolute.empty() ? std::u8string(u8"/") : absolute;
}

FileOutcome replaceFile(std::u8string_view utf8Name, std::string_view bytes,
                        const ReplaceLimits& limits) {
    const std::optional<std::string> followed =
        followedLinks(std::string(utf8Name.begin(), utf8Name.end()));
    if (!followed) {
        return {FileFailure::PlaceUnreachable, {}};
    }
    const std::string& name = *followed;
    if (const FileOutcome refusal = refusalOf(name, limits); refusal.failure != FileFailure::None) {
        return refusal;
    }
    // Beside the file, so that the rename stays on its file system; O_EXCL never takes over a
    // file that is there already, and 0666 leaves the permissions to the umask, as for any new
    // file.
    std::string temporary;
    int file = -1;
    for (int attempt = 0; file < 0; ++attempt) {
        temporary = name + "." + std::to_string(getpid()) + "." + std::to_string(attempt) + ".new";
        file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file < 0 && (errno != EEXIST || attempt == 100)) {
            return outcomeOfOpening(temporary, errno);
        }
    }
    int error = 0;
    for (std::size_t written = 0; error == 0 && written < bytes.size();) {
        const ssize_t count = write(file, bytes.data() + written, bytes.size() - written);
        if (count > 0) {
            written += static_cast<std::size_t>(count);
        } else if (count == 0) {
            error = EIO;
        } else if (errno != EINTR) {
            error = errno;
        }
    }
    // Flushed before the rename: after a crash the name holds the old file or the whole new one.
    if (error == 0 && fsync(file) != 0) {
        error = errno;
    }
    if (close(file) != 0 && error == 0 && errno != EINTR) {
        error = errno;
    }
    // Checked again at the last moment: another file may have been put under the name meanwhile.
    FileOutcome outcome = error == 0 ? refusalOf(name, limits) : outcomeOf(error);
    if (outcome.failure == FileFailure::None && rename(temporary.c_str(), name.c_str()) != 0) {
        outcome = outcomeOf(errno);
    }
    if (outcome.failure != FileFailure::None) {
        unlink(temporary.c_str());
    }
    return outcome;
}

std::optional<std::int64_t> modificationTime(std::u8string_view utf8Name) {
    const std::string name(utf8Name.begin(), utf8Name.end());
    struct stat status {};
    if (stat(name.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(status.st_mtime);
}

}  // namespace karunemo::platform
