// A library that the tests load into a program under test (LD_PRELOAD) to make one system call on
// one file fail with a chosen errno, as a full disk, a read-only file system or a failing device
// would, for root as for anyone. What fails is read from the environment:
//   KARUNEMO_FAIL_NAME         the file's name, its last path component (in UTF-8)
//   KARUNEMO_FAIL_CALL         open, read or write
//   KARUNEMO_FAIL_ERRNO        the errno it fails with, as a number
//   KARUNEMO_FAIL_AFTER_BYTES  for write: how many bytes the file still takes first (default 0)
// It fails once, as a disk that fills does: writes take the bytes there is room for, a write that
// does not fit comes up short, and the next write fails. Every call after the one that failed
// works again, as when room has been made.

// The checked forms of these functions are inline wrappers, which could not be replaced here.
#undef _FORTIFY_SOURCE

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <string_view>

namespace {

enum class Call { None, Open, Read, Write };

struct Fault {
    const char* name = nullptr;
    Call call = Call::None;
    int error = 0;
    std::size_t bytesLeft = 0;
};

Fault readFault() {
    Fault fault;
    const char* name = std::getenv("KARUNEMO_FAIL_NAME");
    const char* call = std::getenv("KARUNEMO_FAIL_CALL");
    const char* error = std::getenv("KARUNEMO_FAIL_ERRNO");
    const char* bytes = std::getenv("KARUNEMO_FAIL_AFTER_BYTES");
    if (name == nullptr || call == nullptr || error == nullptr) {
        return fault;
    }
    fault.name = name;
    const std::string_view callName(call);
    fault.call = callName == "open"    ? Call::Open
                 : callName == "read"  ? Call::Read
                 : callName == "write" ? Call::Write
                                       : Call::None;
    fault.error = std::atoi(error);
    fault.bytesLeft = bytes != nullptr ? std::strtoul(bytes, nullptr, 10) : 0;
    return fault;
}

Fault& fault() {
    static Fault theFault = readFault();
    return theFault;
}

// The descriptors open on the file, which its writes go through.
constexpr int kDescriptors = 1024;
bool onTheFile[kDescriptors];

bool namesTheFile(const char* path) {
    const Fault& f = fault();
    if (f.call == Call::None || path == nullptr) {
        return false;
    }
    const std::string_view whole(path);
    const std::string_view last = whole.substr(whole.rfind('/') + 1);
    return last == f.name;
}

template <typename Function>
Function* real(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

int failOnce() {
    fault().call = Call::None;
    errno = fault().error;
    return -1;
}

int opened(const char* path, int descriptor) {
    if (descriptor >= 0 && descriptor < kDescriptors) {
        onTheFile[descriptor] = namesTheFile(path);
    }
    return descriptor;
}

mode_t modeOf(int flags, std::va_list& arguments) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t)
                                                                      : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    if (fault().call == Call::Open && namesTheFile(path)) {
        return failOnce();
    }
    return opened(path, real<int(const char*, int, ...)>("open")(path, flags, mode));
}

int open64(const char* path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    if (fault().call == Call::Open && namesTheFile(path)) {
        return failOnce();
    }
    return opened(path, real<int(const char*, int, ...)>("open64")(path, flags, mode));
}

int openat(int directory, const char* path, int flags, ...) {
    std::va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    if (fault().call == Call::Open && namesTheFile(path)) {
        return failOnce();
    }
    return opened(path,
                  real<int(int, const char*, int, ...)>("openat")(directory, path, flags, mode));
}

ssize_t read(int descriptor, void* bytes, size_t count) {
    if (fault().call == Call::Read && descriptor >= 0 && descriptor < kDescriptors &&
        onTheFile[descriptor]) {
        return failOnce();
    }
    return real<ssize_t(int, void*, size_t)>("read")(descriptor, bytes, count);
}

ssize_t write(int descriptor, const void* bytes, size_t count) {
    const auto realWrite = real<ssize_t(int, const void*, size_t)>("write");
    Fault& f = fault();
    if (f.call != Call::Write || descriptor < 0 || descriptor >= kDescriptors ||
        !onTheFile[descriptor]) {
        return realWrite(descriptor, bytes, count);
    }
    if (f.bytesLeft == 0) {
        return failOnce();
    }
    const ssize_t written = realWrite(descriptor, bytes, std::min(count, f.bytesLeft));
    if (written > 0) {
        f.bytesLeft -= static_cast<std::size_t>(written);
    }
    return written;
}

int close(int descriptor) {
    if (descriptor >= 0 && descriptor < kDescriptors) {
        onTheFile[descriptor] = false;
    }
    return real<int(int)>("close")(descriptor);
}
}
