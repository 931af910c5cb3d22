# Cross-builds for 64-bit Windows with the mingw-w64 compilers of a Linux distribution
# (x86_64-w64-mingw32-g++-posix). Use it through the windows-mingw preset, or pass it as
# -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KARUNEMO_MINGW_PREFIX x86_64-w64-mingw32)
# The compilers on POSIX threads: those on win32 threads, Debian's default, have no std::thread.
# Linked with -static, the threads library goes into the program like the rest of the runtime.
set(CMAKE_C_COMPILER ${KARUNEMO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KARUNEMO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${KARUNEMO_MINGW_PREFIX}-windres)

# Headers and libraries come from the Windows sysroot only; programs still run from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${KARUNEMO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
