#include "results_log/record_failure_reasons.h"

#include <array>

#include "text/cp932_literal.h"

namespace karunemo::results_log {
namespace {

using platform::FileFailure;

struct FailureReason {
    FileFailure failure;
    std::string_view whenAppending;
    std::string_view whenReading;
    std::string_view whenWritingWhole;
};

// Appending creates the record, so a name that leads nowhere means the working folder has gone;
// reading does not, so there it means the record is not there; a file written whole may be named
// in any folder, so there it means that folder is not there. Only a file written whole is ever
// kept from being replaced, but every cause has its words for each operation. Standard output,
// written on and on, is worded as an append.
// clang-format off
constexpr std::array kFailureReasons = {
    FailureReason{FileFailure::PermissionDenied,       text::cp932<u8"書き込む権限がありません">,             text::cp932<u8"読む権限がありません">,               text::cp932<u8"書き込む権限がありません">},
    FailureReason{FileFailure::DiskFull,               text::cp932<u8"ディスクがいっぱいです">,               text::cp932<u8"ディスクがいっぱいです">,             text::cp932<u8"ディスクがいっぱいです">},
    FailureReason{FileFailure::ReadOnlyFileSystem,     text::cp932<u8"読み取り専用のファイルシステムです">,   text::cp932<u8"読み取り専用のファイルシステムです">, text::cp932<u8"読み取り専用のファイルシステムです">},
    FailureReason{FileFailure::QuotaExceeded,          text::cp932<u8"ディスク使用量の上限を超えています">,   text::cp932<u8"ディスク使用量の上限を超えています">, text::cp932<u8"ディスク使用量の上限を超えています">},
    FailureReason{FileFailure::DirectoryInTheWay,      text::cp932<u8"同じ名前のフォルダーがあります">,       text::cp932<u8"ファイルではなくフォルダーです">,     text::cp932<u8"同じ名前のフォルダーがあります">},
    FailureReason{FileFailure::NotFound,               text::cp932<u8"作業フォルダーが見つかりません">,       text::cp932<u8"ファイルが見つかりません">,           text::cp932<u8"書き込む先のフォルダーが見つかりません">},
    FailureReason{FileFailure::PlaceUnreachable,       text::cp932<u8"リンク先にたどり着けません">,           text::cp932<u8"リンク先にたどり着けません">,         text::cp932<u8"リンク先にたどり着けません">},
    FailureReason{FileFailure::TooManyOpenFiles,       text::cp932<u8"開いているファイルが多すぎます">,       text::cp932<u8"開いているファイルが多すぎます">,     text::cp932<u8"開いているファイルが多すぎます">},
    FailureReason{FileFailure::InputOutputError,       text::cp932<u8"入出力エラーが起きました">,             text::cp932<u8"入出力エラーが起きました">,           text::cp932<u8"入出力エラーが起きました">},
    FailureReason{FileFailure::NotRegularFile,         text::cp932<u8"通常のファイルではありません">,         text::cp932<u8"通常のファイルではありません">,       text::cp932<u8"通常のファイルではありません">},
    FailureReason{FileFailure::LockedByAnotherProgram, text::cp932<u8"ほかのプログラムが使っています">,       text::cp932<u8"ほかのプログラムが使っています">,     text::cp932<u8"ほかのプログラムが使っています">},
    FailureReason{FileFailure::KeptFile,               text::cp932<u8"記録ファイルと同じファイルです">,       text::cp932<u8"記録ファイルと同じファイルです">,     text::cp932<u8"記録ファイルと同じファイルなので、置き換えません">},
    FailureReason{FileFailure::ForeignFile,            text::cp932<u8"書き出したファイルではありません">,     text::cp932<u8"書き出したファイルではありません">,   text::cp932<u8"このプログラムが書き出したファイルではないので、置き換えません">},
    FailureReason{FileFailure::NotOpen,                text::cp932<u8"開かれていません">,                     text::cp932<u8"開かれていません">,                   text::cp932<u8"開かれていません">},
    FailureReason{FileFailure::ReaderGone,             text::cp932<u8"読む側のプログラムが終わっています">,   text::cp932<u8"読む側のプログラムが終わっています">, text::cp932<u8"読む側のプログラムが終わっています">},
};
// clang-format on
// One row for each cause between None and Other.
static_assert(kFailureReasons.size() == static_cast<std::size_t>(FileFailure::Other) - 1);

}  // namespace

std::string_view reasonOf(const platform::FileOutcome& outcome, RecordOperation operation) {
    for (const FailureReason& row : kFailureReasons) {
        if (row.failure == outcome.failure) {
            switch (operation) {
                case RecordOperation::Append:
                    return row.whenAppending;
                case RecordOperation::Read:
                    return row.whenReading;
                case RecordOperation::WriteWhole:
                    return row.whenWritingWhole;
            }
        }
    }
    return outcome.systemText;
}

}  // namespace karunemo::results_log
