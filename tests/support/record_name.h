// The record's name as a path, for tests that look at the record a run left in its directory.
#pragma once

#include <filesystem>

#include "results_log/results_log.h"

namespace karunemo::testing {

inline const std::filesystem::path kRecordName{results_log::kResultsFileNameOnDisk};

}  // namespace karunemo::testing
