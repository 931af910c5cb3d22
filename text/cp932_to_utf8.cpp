#include "text/cp932_to_utf8.h"

#include "text/cp932_decoder.h"
#include "text/utf8_encoder.h"

namespace karunemo::text {

void appendUtf8FromCp932(std::string_view cp932, std::string& utf8) {
    for (std::size_t position = 0; position < cp932.size();) {
        utf8 += encodeUtf8(decodeCp932At(cp932, position)).view();
    }
}

}  // namespace karunemo::text
