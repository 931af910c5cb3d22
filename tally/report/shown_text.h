// Bytes from outside the program (a record's lines, a file name) made safe to show: whatever they
// hold, no control character reaches the console, so that a line cannot move the cursor, change
// the colours or ring the bell.
#pragma once

#include <string>
#include <string_view>

namespace karunemo::tally {

// Appends `bytes` as code page 932, each control character (below 20 hex, and 7F) and each byte
// that starts no character of code page 932 shown as "?". A lead byte counts as a character only
// with a trail byte after it, so the byte after a lone lead byte is judged on its own.
void appendShownText(std::string& out, std::string_view bytes);

// The same for a command-line argument (a record's name, an option that is wrong), in UTF-8 as
// most terminals type it or in code page 932 as a terminal in a Shift_JIS locale does: shown as it
// was typed either way.
void appendShownArgument(std::string& out, std::u8string_view argument);

// The same for one line of the record, shown no wider than a line of the console: a longer line,
// or one that was `cut` when read, ends in "……". A line in UTF-8 is turned into code page 932
// first, so that a line an editor wrote reads as it was written. Ends with a line feed.
void appendShownLine(std::string& out, std::string_view line, bool cut);

}  // namespace karunemo::tally
