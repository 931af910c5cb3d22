// Figures that only an outside tool can give: instructions executed, counted by callgrind, which
// counts the same on a busy machine, and peak resident memory as /usr/bin/time reports it.
#pragma once

#include <cstdint>
#include <optional>

#include "measured_run.h"

namespace karunemo::bench {

// Both run `setup` under the tool and return nullopt when the tool is not installed. They throw
// std::runtime_error when the run fails or the tool's report cannot be read.
std::optional<std::uint64_t> countInstructions(const RunSetup& setup);
std::optional<std::uint64_t> peakResidentKibibytes(const RunSetup& setup);

}  // namespace karunemo::bench
