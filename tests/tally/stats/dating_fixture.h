// Records made at known seconds by the draw rule written out and the packs' lines from the
// fixture, and the packs of such a record as the dating takes them: what a test expects of the
// dating comes from neither the program's generator nor its reading of the record.
#pragma once

#include <cstdint>
#include <random>
#include <string>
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
        std::uniform_int_distribution<std::uint32_t> gap(2, 300);
        for (int pack = 0; pack < count; ++pack) {
            open(menuNumber, second);
            second += gap(random);
        }
        return second;
    }

    std::vector<std::vector<OpenedPack>>& runs() { return runs_; }

    // The record's bytes: code page 932, CR LF, each run from its start marker.
    std::string record() const {
        std::string bytes;
        for (const std::vector<OpenedPack>& run : runs_) {
            bytes += "\r\n" + std::string(text::cp932<u8"開封開始">) + "\r\n";
            for (const OpenedPack& pack : run) {
                for (const std::string& line : pack.lines) {
                    bytes += line.substr(0, line.size() - 1) + "\r\n";
                }
            }
        }
        return bytes;
    }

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
    PackFixture fixture_;
    std::vector<std::vector<OpenedPack>> runs_;
};

}  // namespace karunemo::testing
