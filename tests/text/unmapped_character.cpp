// Must not compile: the euro sign has no code page 932 form. Built only by a test that expects the
// compiler to stop with the reason in its message.
#include "text/cp932_literal.h"

constexpr std::string_view kEuro = karunemo::text::cp932<u8"€">;
