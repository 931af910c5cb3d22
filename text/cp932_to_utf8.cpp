#include "text/cp932_to_utf8.h"

#include "text/cp932_decoder.h"

namespace karunemo::text {
namespace {

void appendCodePoint(char32_t codePoint, std::string& utf8) {
    if (codePoint < 0x80) {
        utf8 += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        utf8 += static_cast<char>(0xC0 | (codePoint >> 6));
        utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        // Code page 932 reaches no further than the Basic Multilingual Plane.
        utf8 += static_cast<char>(0xE0 | (codePoint >> 12));
        utf8 += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

void appendUtf8FromCp932(std::string_view cp932, std::string& utf8) {
    for (std::size_t position = 0; position < cp932.size();) {
        appendCodePoint(decodeCp932At(cp932, position), utf8);
    }
}

}  // namespace karunemo::text
