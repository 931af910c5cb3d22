// Fuzzes the choice reader. For any bytes it must end, moving strictly forward (every choice short
// of the end uses up at least one byte), giving only numbers, words that are no number and then the
// end for good; and what it reads must not depend on how the bytes arrive: whole, a byte at a
// time, or in pieces of changing size.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/piecewise_input.h"
#include "menu/choice_reader.h"

namespace karunemo::fuzz {
namespace {

using menu::Choice;

bool same(const std::vector<Choice>& a, const std::vector<Choice>& b) {
    return std::ranges::equal(a, b, [](const Choice& x, const Choice& y) {
        return x.kind == y.kind && x.number == y.number;
    });
}

std::vector<Choice> readAll(PiecewiseInput&& input, std::size_t size) {
    menu::ChoiceReader reader(input);
    std::vector<Choice> choices;
    for (;;) {
        const Choice choice = reader.next();
        KARUNEMO_FUZZ_CHECK(choice.kind == Choice::Kind::Number ||
                            choice.kind == Choice::Kind::NotANumber ||
                            choice.kind == Choice::Kind::EndOfInput);
        if (choice.kind == Choice::Kind::EndOfInput) {
            break;
        }
        KARUNEMO_FUZZ_CHECK(choice.kind == Choice::Kind::Number || choice.number == 0);
        choices.push_back(choice);
        KARUNEMO_FUZZ_CHECK(choices.size() <= size);
    }
    // The end stays the end, and input is not asked for again.
    const std::size_t readsAtEnd = input.reads();
    KARUNEMO_FUZZ_CHECK(reader.next().kind == Choice::Kind::EndOfInput);
    KARUNEMO_FUZZ_CHECK(reader.next().kind == Choice::Kind::EndOfInput);
    KARUNEMO_FUZZ_CHECK(input.reads() == readsAtEnd);
    return choices;
}

}  // namespace
}  // namespace karunemo::fuzz

// The first byte picks the pattern of pieces; the rest is the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using karunemo::fuzz::PiecewiseInput;
    using karunemo::fuzz::readAll;
    using karunemo::fuzz::same;
    if (size == 0) {
        return 0;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const unsigned pieceSeed = data[0] + 1u;
    const auto whole = readAll(PiecewiseInput(bytes, SIZE_MAX), bytes.size());
    KARUNEMO_FUZZ_CHECK(same(readAll(PiecewiseInput(bytes, 1), bytes.size()), whole));
    KARUNEMO_FUZZ_CHECK(same(readAll(PiecewiseInput(bytes, 16, pieceSeed), bytes.size()), whole));
    return 0;
}
