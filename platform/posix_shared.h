// What platform_posix.cpp and platform_posix_files.cpp both need: the system's errors told in the
// program's own words. Defined in platform_posix.cpp, which karunemo links.
#pragma once

#include <string>

#include "platform/platform.h"

namespace karunemo::platform::shared {

// The failure that the errno value `error` stands for.
FileOutcome outcomeOf(int error);

// Why opening `name` to write it (for an append, or as a replace's new file) failed with `error`.
FileOutcome outcomeOfOpening(const std::string& name, int error);

}  // namespace karunemo::platform::shared
