#include "tally/report/runs_list.h"

#include "packs/pack_title.h"
#include "tally/report/number_format.h"
#include "tally/report/tally_texts.h"

namespace karunemo::tally {
namespace {

// A number wider than its column (a run past line 9,999,999) still stands apart from the cell
// before it, so that two numbers never read as one.
void appendRightAligned(std::string& out, std::uint64_t number, std::size_t width,
                        bool firstInLine) {
    std::string cell;
    appendNumber(cell, number);
    if (cell.size() < width) {
        out.append(width - cell.size(), ' ');
    } else if (!firstInLine) {
        out += ' ';
    }
    out += cell;
}

}  // namespace

void appendRunsHeading(std::string& out) {
    out += kRunsHeading;
}

void appendRunLine(std::string& out, const RunSummary& run, const RecordVocabulary& vocabulary) {
    appendRightAligned(out, run.number, kRunNumberWidth, true);
    appendRightAligned(out, run.startLine, kRunStartWidth, false);
    appendRightAligned(out, run.resultLines, kRunResultsWidth, false);
    out += run.ended ? kRunEnded : kRunNotEnded;
    out += "  ";
    bool anyPack = false;
    for (std::size_t pack = 0; pack < run.packsOpened.size(); ++pack) {
        if (run.packsOpened[pack] == 0) {
            continue;
        }
        if (anyPack) {
            out += kPacksSeparator;
        }
        packs::appendMenuNumber(out, *vocabulary.packs()[pack]);
        out += kPacksTimes;
        appendNumber(out, run.packsOpened[pack]);
        anyPack = true;
    }
    if (!anyPack) {
        out += kNoPacks;
    }
    out += '\n';
}

}  // namespace karunemo::tally
