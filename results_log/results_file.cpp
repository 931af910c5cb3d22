/*
 * Appends each text to the results file and reports trouble as warnings on the console it was
 * given. Two flags carry state from call to call: one quiets repeated failures, the other limits
 * the look at the file's start to a single time.
 */
#include "results_log/results_file.h"

#include <string>

#include "platform/platform.h"
#include "results_log/record_failure_reasons.h"
#include "text/byte_order_marks.h"
#include "text/line_ends.h"

namespace karunemo::results_log {
namespace {

constexpr std::string_view kWarningBeforeName = text::cp932<u8"警告：結果ファイル「">;
constexpr std::string_view kWarningAfterName = text::cp932<u8"」に記録できませんでした（">;
constexpr std::string_view kWarningEnd = text::cp932<u8"）\n">;
constexpr std::string_view kSavedAsUtf16 =
    text::cp932<u8"」はUTF-16で保存されています。記録はShift_JISのまま書き足します\n">;

}  // namespace

void ResultsFile::appendText(std::string_view text) {
    const platform::FileOutcome outcome =
        platform::appendToFile(kResultsFileNameOnDisk, text::withCrLf(text));
    if (outcome.failure == platform::FileFailure::None) {
        warnedSinceLastSuccess_ = false;
        // Looking after an append that worked means the file exists by then.
        if (!formChecked_) {
            formChecked_ = true;
            warnIfSavedAsUtf16();
        }
        return;
    }
    // Of the outcomes failed, failed, worked, failed, the first and the last warn and the second
    // is silent.
    if (warnedSinceLastSuccess_) {
        return;
    }
    warnedSinceLastSuccess_ = true;
    std::string warning;
    warning.append(kWarningBeforeName).append(kResultsFileName).append(kWarningAfterName);
    warning.append(reasonOf(outcome, RecordOperation::Append)).append(kWarningEnd);
    warnings_.write(warning);
    warnings_.flush();
}

void ResultsFile::warnIfSavedAsUtf16() {
    // Either UTF-16 mark is two bytes long, so two are enough.
    const std::string start = platform::readFileStart(kResultsFileNameOnDisk, 2);
    if (start != text::kUtf16LittleEndianMark && start != text::kUtf16BigEndianMark) {
        return;
    }
    std::string warning;
    warning.append(kWarningBeforeName).append(kResultsFileName).append(kSavedAsUtf16);
    warnings_.write(warning);
    warnings_.flush();
}

}  // namespace karunemo::results_log
