#include "text/cp932_to_utf8.h"

#include <algorithm>
#include <cstddef>

#include "text/cp932_decoder.h"
#include "text/cp932_lookup.h"
#include "text/cp932_table.h"
#include "text/utf8_encoder.h"

namespace karunemo::text {
namespace {

// Code page 932 reaches no further than the Basic Multilingual Plane, and neither does the
// replacement character: a byte gives at most three bytes of UTF-8.
constexpr std::size_t kMostUtf8BytesPerByte = 3;
static_assert(std::ranges::all_of(kCp932ToUnicode, [](const Cp932Mapping& entry) {
    return encodeUtf8(entry.codePoint).length <=
           kMostUtf8BytesPerByte * cp932BytesOf(entry.code).length;
}));
static_assert(encodeUtf8(kReplacementCharacter).length <= kMostUtf8BytesPerByte);

}  // namespace

void appendUtf8FromCp932(std::string_view cp932, std::string& utf8) {
    // With room for a whole EncodedUtf8 past the most the text can take, each character is copied
    // whole, without a check of its length or of the room left, and the string is cut to what was
    // written at the end.
    const std::size_t start = utf8.size();
    utf8.resize(start + kMostUtf8BytesPerByte * cp932.size() + EncodedUtf8{}.bytes.size());
    char* out = utf8.data() + start;
    for (std::size_t position = 0; position < cp932.size();) {
        const EncodedUtf8 encoded = encodeUtf8(decodeCp932At(cp932, position));
        std::copy(encoded.bytes.begin(), encoded.bytes.end(), out);
        out += encoded.length;
    }
    utf8.resize(static_cast<std::size_t>(out - utf8.data()));
}

std::string utf8FromCp932(std::string_view cp932) {
    std::string utf8;
    appendUtf8FromCp932(cp932, utf8);
    return utf8;
}

}  // namespace karunemo::text
