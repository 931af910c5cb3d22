// A pack's title line as the menu and karunemo-tally's report show it: its menu number in
// full-width digits, then its label (１：テスト用パック　test1（使用できません）).
#pragma once

#include <string>
#include <string_view>

#include "packs/pack_spec.h"
#include "text/cp932_literal.h"
#include "text/number_text.h"

namespace karunemo::packs {

inline constexpr std::string_view kMenuNumberSeparator = text::cp932<u8"：">;

inline void appendMenuNumber(std::string& out, const PackSpec& pack) {
    text::appendFullWidthNumber(out, static_cast<std::uint64_t>(pack.menuNumber));
}

// Without a line end.
inline void appendPackTitle(std::string& out, const PackSpec& pack) {
    appendMenuNumber(out, pack);
    out.append(kMenuNumberSeparator).append(pack.menuLabel);
}

}  // namespace karunemo::packs
