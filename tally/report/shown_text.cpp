#include "tally/report/shown_text.h"

#include <cstddef>

#include "text/cp932_decoder.h"
#include "text/cp932_literal.h"
#include "text/utf8_bytes.h"
#include "text/utf8_decoder.h"
#include "text/utf8_to_cp932.h"

namespace karunemo::tally {
namespace {

// An unknown line is shown no wider than this, so that a stray long line does not fill the screen.
constexpr std::size_t kShownLineBytes = 80;
constexpr std::string_view kShownLineCut = text::cp932<u8"……">;
constexpr char kUnshowable = '?';

constexpr bool isControl(unsigned byte) {
    return byte < 0x20 || byte == 0x7F;
}

// Appends the character of `length` bytes at `position`, or "?" for what cannot be shown.
void appendCharacter(std::string& out, std::string_view bytes, std::size_t position,
                     std::size_t length) {
    const auto byte = static_cast<unsigned char>(bytes[position]);
    // A lead byte alone is not a character.
    const bool single = length == 1 && !isControl(byte) && text::isCp932SingleByte(byte);
    if (length == 2 || single) {
        out.append(bytes.substr(position, length));
    } else {
        out += kUnshowable;
    }
}

// A line an editor saved in UTF-8 reads so: valid throughout, and not ASCII alone. Code page 932
// text is almost never valid UTF-8, since its lead bytes 81 to 9F cannot start a sequence.
bool isUtf8Text(std::string_view bytes) {
    const std::u8string_view utf8 = text::asUtf8(bytes);
    bool beyondAscii = false;
    for (std::size_t position = 0; position < utf8.size();) {
        const text::DecodedUtf8 character = text::decodeUtf8At(utf8, position);
        if (!character.valid) {
            return false;
        }
        beyondAscii = beyondAscii || character.codePoint >= 0x80;
        position += character.length;
    }
    return beyondAscii;
}

// `bytes` in code page 932: as they are, or turned into it in `converted` when they are UTF-8.
std::string_view inCp932(std::string_view bytes, std::string& converted) {
    if (!isUtf8Text(bytes)) {
        return bytes;
    }
    text::appendCp932FromUtf8(text::asUtf8(bytes), converted);
    return converted;
}

}  // namespace

void appendShownText(std::string& out, std::string_view bytes) {
    for (std::size_t position = 0; position < bytes.size();) {
        const std::size_t length = text::cp932CharacterLength(bytes, position);
        appendCharacter(out, bytes, position, length);
        position += length;
    }
}

void appendShownArgument(std::string& out, std::u8string_view argument) {
    std::string converted;
    appendShownText(out, inCp932(text::asBytes(argument), converted));
}

void appendShownLine(std::string& out, std::string_view line, bool cut) {
    std::string converted;
    line = inCp932(line, converted);
    std::size_t position = 0;
    while (position < line.size()) {
        const std::size_t length = text::cp932CharacterLength(line, position);
        if (position + length > kShownLineBytes) {
            break;
        }
        appendCharacter(out, line, position, length);
        position += length;
    }
    if (cut || position < line.size()) {
        out += kShownLineCut;
    }
    out += '\n';
}

}  // namespace karunemo::tally
