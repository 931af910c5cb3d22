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
constexpr std::string_view kSavedAsUtf16 =
    text::cp932<u8"」はUTF-16で保存されています。記録はShift_JISのまま書き足します\n">;

// The byte-order marks that an editor puts at the start of a text it saves as UTF-16, little and
// big endian.
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

struct FailureReason {
    platform::AppendFailure failure;
    std::string_view reason;
};

// The reason the warning gives for each cause the platform names; any other failure is given in
// the system's own words.
// clang-format off
constexpr std::array kFailureReasons = {
    FailureReason{platform::AppendFailure::PermissionDenied,       text::cp932<u8"書き込む権限がありません">},
    FailureReason{platform::AppendFailure::DiskFull,               text::cp932<u8"ディスクがいっぱいです">},
    FailureReason{platform::AppendFailure::ReadOnlyFileSystem,     text::cp932<u8"読み取り専用のファイルシステムです">},
    FailureReason{platform::AppendFailure::QuotaExceeded,          text::cp932<u8"ディスク使用量の上限を超えています">},
    FailureReason{platform::AppendFailure::DirectoryInTheWay,      text::cp932<u8"同じ名前のフォルダーがあります">},
    FailureReason{platform::AppendFailure::NoSuchDirectory,        text::cp932<u8"作業フォルダーが見つかりません">},
    FailureReason{platform::AppendFailure::PlaceUnreachable,       text::cp932<u8"リンク先にたどり着けません">},
    FailureReason{platform::AppendFailure::TooManyOpenFiles,       text::cp932<u8"開いているファイルが多すぎます">},
    FailureReason{platform::AppendFailure::InputOutputError,       text::cp932<u8"入出力エラーが起きました">},
    FailureReason{platform::AppendFailure::NotRegularFile,         text::cp932<u8"通常のファイルではありません">},
    FailureReason{platform::AppendFailure::LockedByAnotherProgram, text::cp932<u8"ほかのプログラムが使っています">},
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
        if (!formChecked_) {
            formChecked_ = true;
            warnIfSavedAsUtf16();
        }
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

void ResultsFile::warnIfSavedAsUtf16() {
    const std::string start = platform::readFileStart(kResultsFileNameOnDisk, 2);
    if (start != kUtf16LittleEndianMark && start != kUtf16BigEndianMark) {
        return;
    }
    std::string warning;
    warning.append(kWarningBeforeName).append(kResultsFileName).append(kSavedAsUtf16);
    warnings_.write(warning);
    warnings_.flush();
}

}  // namespace karunemo::results_log
