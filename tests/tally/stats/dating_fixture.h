// Records made at known seconds by the draw rule written out and the packs' lines from the
// fixture, with end markers and other lines written between the packs where a test wants them,
// and the packs of such a record as the dating takes them: what a test expects of the dating comes
// from neither the program's generator nor its reading of the record.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "packs/pack_catalogue.h"
#include "support/pack_fixture.h"
#include "tally/stats/record_dating.h"
#include "text/cp932_literal.h"

namespace karunemo::testing {

struct OpenedPack {
    int menuNumber = 0;
    std::uint32_t second = 0;
    // The result lines as the record holds them, each with its "\n"; a test may edit them.
    std::vector<std::string> lines;
};

class DatedRecord {
  public:
    const PackFixture& fixture() const { return fixture_; }

    void startRun() { runs_.emplace_back(); }

    OpenedPack& open(int menuNumber, std::uint32_t second) {
        OpenedPack pack{menuNumber, second, {}};
        std::vector<PackFixture::Entry> drawn;
        fixture_.drawnLines(menuNumber, second, &drawn);
        for (const PackFixture::Entry& entry : drawn) {
            pack.lines.push_back(fixture_.lines().at(entry));
        }
        runs_.back().push_back(pack);
        return runs_.back().back();
    }

    // Opens `count` packs of `menuNumber` from `second` on at a player's pace: 2 to 300 seconds
    // apart. Returns the second after the last.
    std::uint32_t openAtPlayersPace(std::mt19937& random, int menuNumber, int count,
                                    std::uint32_t second) {
        return openAtPlayersPace(
            random, std::vector<int>(static_cast<std::size_t>(count), menuNumber), second);
    }

    // The same for packs of `menuNumbers` in turn, 2 to `longestGap` seconds apart.
    std::uint32_t openAtPlayersPace(std::mt19937& random, const std::vector<int>& menuNumbers,
                                    std::uint32_t second, std::uint32_t longestGap = 300) {
        std::uniform_int_distribution<std::uint32_t> gap(2, longestGap);
        for (const int menuNumber : menuNumbers) {
            open(menuNumber, second);
            second += gap(random);
        }
        return second;
    }

    // A line written into the record where it stands now: after the packs of the run started last,
    // or before the first start marker. In code page 932, without its line end.
    void writeLine(std::string_view line) {
        written_.push_back(
            {runs_.size(), runs_.empty() ? 0 : runs_.back().size(), std::string(line)});
    }

    // The end marker, as karunemo writes it when the player ends a run.
    void endRun() {
        writeLine("");
        writeLine(text::cp932<u8"開封ここまで">);
    }

    std::vector<std::vector<OpenedPack>>& runs() { return runs_; }
    const std::vector<std::vector<OpenedPack>>& runs() const { return runs_; }

    // The record's bytes: code page 932, CR LF, each run from its start marker, with the lines
    // written between its packs.
    std::string record() const {
        std::string bytes;
        for (const std::string& line : layout().lines) {
            bytes += line + "\r\n";
        }
        return bytes;
    }

    // The line of the record, from 1, that pack `pack` of run `run` (both from 0) starts at.
    std::uint64_t firstLineOf(std::size_t run, std::size_t pack) const {
        return layout().packLines.at(run).at(pack);
    }

    // The line of the record that the `index`th line given to writeLine (from 0) stands at.
    std::uint64_t lineWritten(std::size_t index) const { return layout().writtenLines.at(index); }

    // The packs as the dating takes them: each line as the entries of its slot that show it.
    tally::RecordDating dating(const tally::DatingRange& range) const {
        tally::RecordDating dating(range);
        std::uint64_t line = 0;
        for (std::size_t run = 0; run < runs_.size(); ++run) {
            line += 2;
            dating.startRun(run + 1, line);
            for (const OpenedPack& opened : runs_[run]) {
                tally::PackToDate pack;
                pack.firstLine = line + 1;
                pack.pack = packs::PackCatalogue::find(opened.menuNumber);
                for (int slot = 1; slot <= 5; ++slot) {
                    for (int entry = 1; entry <= fixture_.slotSize(opened.menuNumber, slot);
                         ++entry) {
                        if (fixture_.lines().at({opened.menuNumber, slot, entry}) ==
                            opened.lines[static_cast<std::size_t>(slot - 1)]) {
                            pack.lines.entries[static_cast<std::size_t>(slot - 1)].add(entry);
                        }
                    }
                }
                line += 5;
                dating.addPack(pack);
            }
        }
        return dating;
    }

  private:
    struct WrittenLine {
        // The runs started and the packs of the last of them opened when it was written.
        std::size_t runs;
        std::size_t packs;
        std::string line;
    };

    struct Layout {
        // Without their line ends.
        std::vector<std::string> lines;
        std::vector<std::vector<std::uint64_t>> packLines;
        std::vector<std::uint64_t> writtenLines;
    };

    Layout layout() const {
        Layout layout;
        layout.writtenLines.resize(written_.size());
        const auto writeAt = [&](std::size_t runs, std::size_t packs) {
            for (std::size_t index = 0; index < written_.size(); ++index) {
                if (written_[index].runs == runs && written_[index].packs == packs) {
                    layout.lines.push_back(written_[index].line);
                    layout.writtenLines[index] = layout.lines.size();
                }
            }
        };
        writeAt(0, 0);
        for (std::size_t run = 0; run < runs_.size(); ++run) {
            layout.lines.emplace_back();
            layout.lines.emplace_back(text::cp932<u8"開封開始">);
            layout.packLines.emplace_back();
            writeAt(run + 1, 0);
            for (std::size_t pack = 0; pack < runs_[run].size(); ++pack) {
                layout.packLines.back().push_back(layout.lines.size() + 1);
                for (const std::string& line : runs_[run][pack].lines) {
                    layout.lines.push_back(line.substr(0, line.size() - 1));
                }
                writeAt(run + 1, pack + 1);
            }
        }
        return layout;
    }

    PackFixture fixture_;
    std::vector<std::vector<OpenedPack>> runs_;
    std::vector<WrittenLine> written_;
};

// Three runs at a player's pace, a day apart from `base`: 8, 5 and 5 packs. The first is long
// enough to stand out from chance over all the years from 2000 on; five packs alone would not be
// (a few chains fit by chance there), and the others are dated between it and the last write.
inline DatedRecord threeRunsADayApart(std::uint32_t base) {
    std::mt19937 random(12);
    DatedRecord record;
    record.startRun();
    std::uint32_t second = record.openAtPlayersPace(random, 4, 4, base);
    record.openAtPlayersPace(random, 3, 4, second);
    record.startRun();
    second = record.openAtPlayersPace(random, 1, 2, base + 86'400);
    record.openAtPlayersPace(random, 4, 3, second);
    record.startRun();
    record.openAtPlayersPace(random, 3, 3, base + 2 * 86'400);
    record.openAtPlayersPace(random, 4, 2, base + 2 * 86'400 + 2000);
    return record;
}

}  // namespace karunemo::testing
