/*
 * Reads a record through a consumer and words any failure as one of reading.
 */
#include "results_log/record_reading.h"

#include "platform/platform.h"
#include "results_log/record_failure_reasons.h"

namespace karunemo::results_log {

std::string readRecordInPieces(std::u8string_view utf8Name,
                               const std::function<void(std::string_view)>& consume) {
    const platform::FileOutcome outcome = platform::readFileInPieces(utf8Name, consume);
    if (outcome.failure == platform::FileFailure::None) {
        return {};
    }
    // Copied into a string because the view may point into `outcome`, which ends here.
    return std::string(reasonOf(outcome, RecordOperation::Read));
}

}  // namespace karunemo::results_log
