#include "results_log/results_file.h"

#include <array>
#include <string>

#include "platform/platform.h"
#include "text/line_ends.h"

namespace karunemo::results_log {
namespace {

constexpr std::string_view kWarningBeforeName = text::cp932<u8"警告：結果ファイル「">;
constexpr std::string_view kWarningAfterName = text::cp932<u8"」に記録できませんでした（">;
constexpr std::string_view kWarningEnd = text::cp932<u8"）\n">;

struct FailureReason {
    platform::AppendFailure failure;
    std::string_view reason;
};

// The reason the warning gives for each cause the platform names; any other failure is given in
// the system's own words.
// clang-format off
constexpr std::array kFailureReasons = {
    FailureReason{platform::AppendFailure::PermissionDenied,   text::cp932<u8"書き込む権限がありません">},
    FailureReason{platform::AppendFailure::DiskFull,           text::cp932<u8"ディスクがいっぱいです">},
    FailureReason{platform::AppendFailure::ReadOnlyFileSystem, text::cp932<u8"読み取り専用のファイルシステムです">},
    FailureReason{platform::AppendFailure::QuotaExceeded,      text::cp932<u8"ディスク使用量の上限を超えています">},
    FailureReason{platform::AppendFailure::DirectoryInTheWay,  text::cp932<u8"同じ名前のフォルダーがあります">},
    FailureReason{platform::AppendFailure::NoSuchDirectory,    text::cp932<u8"作業フォルダーが見つかりません">},
    FailureReason{platform::AppendFailure::TooManyOpenFiles,   text::cp932<u8"開いているファイルが多すぎます">},
    FailureReason{platform::AppendFailure::InputOutputError,   text::cp932<u8"入出力エラーが起きました">},
    FailureReason{platform::AppendFailure::NotRegularFile,     text::cp932<u8"通常のファイルではありません">},
};
// clang-format on
// One row for each cause between None and Other.
static_assert(kFailureReasons.size() ==
              static_cast<std::size_t>(platform::AppendFailure::Other) - 1);

std::string_view reasonOf(const platform::AppendOutcome& outcome) {
    for (const FailureReason& row : kFailureReasons) {
        if (row.failure == outcome.failure) {
            return row.reason;
        }
    }
    return outcome.systemText;
}

}  // namespace

void ResultsFile::appendText(std::string_view text) {
    const platform::AppendOutcome outcome =
        platform::appendToFile(kResultsFileNameOnDisk, text::withCrLf(text));
    if (outcome.failure == platform::AppendFailure::None) {
        warnedSinceLastSuccess_ = false;
        return;
    }
    if (warnedSinceLastSuccess_) {
        return;
    }
    warnedSinceLastSuccess_ = true;
    std::string warning;
    warning.append(kWarningBeforeName).append(kResultsFileName).append(kWarningAfterName);
    warning.append(reasonOf(outcome)).append(kWarningEnd);
    warnings_.write(warning);
    warnings_.flush();
}

}  // namespace karunemo::results_log
