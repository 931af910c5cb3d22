// What platform_windows.cpp and platform_windows_files.cpp both need: names between UTF-8 and
// Windows' UTF-16, the system's errors told in the program's own words, and file times. Defined in
// platform_windows.cpp, which karunemo links.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace karunemo::platform::shared {

std::wstring wideFromUtf8(std::u8string_view utf8);
std::u8string utf8FromWide(std::wstring_view wide);

// The failure that the Windows error `error` stands for.
FileOutcome outcomeOf(DWORD error);

// The FILETIME `time` in whole seconds since 1970-01-01 00:00:00 UTC, rounded down.
std::int64_t secondsSinceEpochOf(FILETIME time);

}  // namespace karunemo::platform::shared
