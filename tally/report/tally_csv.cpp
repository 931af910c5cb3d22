/*
 * Writes the tally as CSV in UTF-8, turning names from code page 932 on the way. The heading and
 * the rows are built separately, so a caller can write one heading and then the rows of several
 * records, each row led by that record's name. The single-record form joins the same two parts
 * without that column. Names pass through one quoting function, while numbers are written bare.
 */
#include "tally/report/tally_csv.h"

#include <cstdint>
#include <string_view>

#include "tally/report/number_format.h"
#include "tally/report/tally_texts.h"
#include "text/byte_order_marks.h"
#include "text/cp932_to_utf8.h"
#include "text/utf8_bytes.h"

namespace karunemo::tally {
namespace {

constexpr int kExpectedDecimals = 4;

}  // namespace

// A field a"b comes out as "a""b", and a field without special characters is copied unchanged. The
// field is scanned byte by byte, so it should already be UTF-8, where no byte of a longer
// character equals a comma or a quote.
void appendCsvField(std::string& out, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (char character : field) {
        if (character == '"') {
            out += '"';
        }
        out += character;
    }
    out += '"';
}

std::string csvText(const CollectionFigures& figures, CsvRows rows) {
    return csvHeading(kCsvHeader, false) + csvRows(figures, rows, {});
}

std::string csvHeading(std::u8string_view header, bool namesRecord) {
    std::string out;
    // The byte-order mark is what makes a spreadsheet in a Japanese locale read the CSV as UTF-8
    // rather than as code page 932.
    out += text::kUtf8ByteOrderMark;
    if (namesRecord) {
        out += text::asBytes(kCsvRecordColumn);
    }
    out += text::asBytes(header);
    return out;
}

// The name is converted first and quoted afterwards, and the result goes into the rows as it
// stands.
std::string csvRowStart(std::string_view shownName) {
    std::string name;
    text::appendUtf8FromCp932(shownName, name);
    std::string out;
    appendCsvField(out, name);
    out += ',';
    return out;
}

// rowStart is copied without quoting, so it must already be a finished field with its comma, or
// empty. It has to agree with the namesRecord given to csvHeading, or the columns shift against
// their headings.
std::string csvRows(const CollectionFigures& figures, CsvRows rows, std::string_view rowStart) {
    std::string out;
    std::string name;
    for (const PackFigures& pack : figures.packs) {
        for (std::size_t slot = 0; slot < pack.slots.size(); ++slot) {
            for (const CardFigures& card : pack.slots[slot].cards) {
                if (rows == CsvRows::CardsHeld && card.copies == 0) {
                    continue;
                }
                out += rowStart;
                appendNumber(out, static_cast<std::uint64_t>(pack.spec->menuNumber));
                out += ',';
                appendNumber(out, slot + 1);
                out += ',';
                for (std::size_t index = 0; index < card.entries.size(); ++index) {
                    if (index != 0) {
                        out += ' ';
                    }
                    appendNumber(out, static_cast<std::uint64_t>(card.entries[index]));
                }
                out += ',';
                // The conversion appends, so the buffer shared by the rows must be emptied or
                // names would run together.
                name.clear();
                text::appendUtf8FromCp932(card.name, name);
                appendCsvField(out, name);
                out += ',';
                appendNumber(out, card.copies);
                out += ',';
                appendExpected(out, card.expected, kExpectedDecimals);
                out += "\r\n";
            }
        }
    }
    return out;
}

}  // namespace karunemo::tally
