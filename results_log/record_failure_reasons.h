// Why the record could not be appended to or read, a file written whole (the tally's picture) or
// standard output written, in the program's own words: one table of the causes the platform
// names, with the wording each operation needs.
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace karunemo::results_log {

enum class RecordOperation { Append, Read, WriteWhole };

// The reason for a failed `outcome`, code page 932; for a cause the table does not name, the
// system's own text, which is ASCII.
std::string_view reasonOf(const platform::FileOutcome& outcome, RecordOperation operation);

}  // namespace karunemo::results_log
