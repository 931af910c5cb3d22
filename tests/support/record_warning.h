// The warning the program gives on standard error when the record cannot be written, for tests
// that check it word for word.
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

}  // namespace karunemo::testing
