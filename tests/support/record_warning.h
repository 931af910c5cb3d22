// The warnings the program gives on standard error about its record, for tests that check them
// word for word.
#pragma once

#include <string>
#include <string_view>

#include "text/cp932_literal.h"

namespace karunemo::testing {

// The warning as it reads for `reason`, code page 932.
inline std::string recordWarning(std::string_view reason) {
    return std::string(text::cp932<
                       u8"警告：結果ファイル「シールド開封結果.txt」に記録できませんでした（">) +
           std::string(reason) + std::string(text::cp932<u8"）\n">);
}

// The warning that the record was saved as UTF-16 and is appended to all the same.
inline std::string recordSavedAsUtf16Warning() {
    return std::string(
        text::cp932<u8"警告：結果ファイル「シールド開封結果.txt」はUTF-16で保存されています。"
                    u8"記録はShift_JISのまま書き足します\n">);
}

}  // namespace karunemo::testing
