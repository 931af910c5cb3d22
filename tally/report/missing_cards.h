// The cards not yet held, as the report lists them under each pack and as --missing writes them to
// take away: by name, or for a numbered slot its numbers in runs.
#pragma once

#include <string>

#include "packs/pack_spec.h"
#include "tally/stats/collection_figures.h"

namespace karunemo::tally {

// A numbered slot's missing numbers on one line, `スロット１ = 1～5, 9`, with its line end; nothing
// when none is missing.
void appendMissingNumbers(std::string& out, const packs::SlotSpec& spec, const SlotFigures& slot);

// --missing: under each pack opened that is not complete, its title, then each card not held, one
// a line (a numbered slot's numbers as the report writes them); a blank line between packs, and
// `足りないカードはありません` when nothing is missing. In code page 932.
std::string missingText(const CollectionFigures& figures);

// The same as CSV rows (pack, slot, entries, name), UTF-8 with a byte-order mark and CR LF.
std::string missingCsv(const CollectionFigures& figures);

}  // namespace karunemo::tally
