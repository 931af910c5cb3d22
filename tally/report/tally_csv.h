// The tally as CSV for a spreadsheet: one row per card (pack, slot, entry, name, count, expected),
// UTF-8 with a byte-order mark and CR LF line ends.
#pragma once

#include <string>
#include <string_view>

#include "tally/stats/collection_figures.h"

namespace karunemo::tally {

// Which cards have a row: all of them, or the pool's, the cards held.
enum class CsvRows { EveryCard, CardsHeld };

// The pack is its menu number and the slot counts from 1; a card that stands at several entries
// of its slot lists them all, separated by spaces ("3 7"). The expected count has four decimals.
std::string csvText(const CollectionFigures& figures, CsvRows rows = CsvRows::EveryCard);

// The same in parts, for several records in one CSV: the byte-order mark and `header` (in UTF-8,
// ending in CR LF), led by the record's column when `namesRecord`; then each record's rows, each
// opening with `rowStart`, empty or csvRowStart's.
std::string csvHeading(std::u8string_view header, bool namesRecord);
std::string csvRows(const CollectionFigures& figures, CsvRows rows, std::string_view rowStart);

// The record's field and its comma, from its name as shown (code page 932), in UTF-8.
std::string csvRowStart(std::string_view shownName);

// One field, in quotes only when it holds a comma, a quote or a line end, with inner quotes
// doubled.
void appendCsvField(std::string& out, std::string_view field);

}  // namespace karunemo::tally
