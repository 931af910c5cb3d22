#include "results_log/results_file.h"

#include <string>

#include "platform/platform.h"

namespace karunemo::results_log {
namespace {

constexpr std::string_view kWarningBeforeName = text::cp932<u8"警告：結果ファイル「">;
constexpr std::string_view kWarningAfterName = text::cp932<u8"」に記録できませんでした（">;
constexpr std::string_view kWarningEnd = text::cp932<u8"）\n">;

std::string withCrLf(std::string_view text) {
    std::string converted;
    converted.reserve(text.size() + 8);
    for (const char byte : text) {
        if (byte == '\n') {
            converted += '\r';
        }
        converted += byte;
    }
    return converted;
}

}  // namespace

void ResultsFile::appendText(std::string_view text) {
    const std::string failure = platform::appendToFile(kResultsFileNameOnDisk, withCrLf(text));
    if (failure.empty()) {
        warnedSinceLastSuccess_ = false;
        return;
    }
    if (warnedSinceLastSuccess_) {
        return;
    }
    warnedSinceLastSuccess_ = true;
    std::string warning;
    warning.append(kWarningBeforeName).append(kResultsFileName).append(kWarningAfterName);
    warning.append(failure).append(kWarningEnd);
    warnings_.write(warning);
    warnings_.flush();
}

}  // namespace karunemo::results_log
