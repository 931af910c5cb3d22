// Must not compile: each case is a number format that NumberFormat refuses. Built only by tests
// that pick a case with KARUNEMO_MALFORMED_FORMAT and expect the compiler to stop with the reason
// in its message.
#include "text/number_text.h"

#if KARUNEMO_MALFORMED_FORMAT == 1
constexpr karunemo::text::NumberFormat kFormat = "no placeholder";
#elif KARUNEMO_MALFORMED_FORMAT == 2
constexpr karunemo::text::NumberFormat kFormat = "%d and %d";
#else
// 111 bytes: filled with the longest number it would take 129, one more than a NumberText holds.
constexpr karunemo::text::NumberFormat kFormat =
    "%d-----------------------------------------------------------------------------------"
    "--------------------------";
#endif
