// The packs as the tests know them on their own: every result line, read from a fixture made from
// the packs' tables with iconv, and the draw rule written out, so that what a test predicts for a
// pack agrees with neither the program's tables nor its generator by construction.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/temporary_directory.h"

namespace karunemo::testing {

// The draw rule: the state becomes state × 22695477 + 1 modulo 2^32 and the value is its bits 16
// to 30; a reseed sets the state and throws the first value away.
class WrittenOutDraws {
  public:
    explicit constexpr WrittenOutDraws(std::uint32_t seed) : state_(seed) { nextValue(); }

    constexpr int nextValue() {
        state_ = state_ * 22695477u + 1u;
        return static_cast<int>((state_ >> 16) & 0x7FFF);
    }

  private:
    std::uint32_t state_;
};

constexpr bool drawsYield(std::uint32_t seed, std::array<int, 5> values) {
    WrittenOutDraws draws(seed);
    for (const int value : values) {
        if (draws.nextValue() != value) {
            return false;
        }
    }
    return true;
}
static_assert(drawsYield(0, {346, 130, 10982, 1090, 11656}));
static_assert(drawsYield(1, {130, 10982, 1090, 11656, 7117}));

// Every result line of the fixture tests/fixtures/pack_result_lines.cp932.txt: code page 932
// bytes, each with its "\n".
class PackFixture {
  public:
    using Entry = std::array<int, 3>;  // the pack's menu number, the slot from 1, the entry from 1

    PackFixture() {
        std::istringstream fixture(readFile(KARUNEMO_TEST_FIXTURES "/pack_result_lines.cp932.txt"));
        for (std::string line; std::getline(fixture, line);) {
            if (line.starts_with('#')) {
                continue;
            }
            std::istringstream numbers(line.substr(0, line.find('\t')));
            Entry entry{};
            numbers >> entry[0] >> entry[1] >> entry[2];
            lines_[entry] = line.substr(line.find('\t') + 1) + "\n";
        }
        if (lines_.size() != 277) {
            ADD_FAILURE() << "the fixture has " << lines_.size() << " result lines, not 277";
        }
    }

    const std::map<Entry, std::string>& lines() const { return lines_; }

    int slotSize(int pack, int slot) const {
        int size = 0;
        while (lines_.contains({pack, slot, size + 1})) {
            ++size;
        }
        return size;
    }

    // The five result lines that `pack` yields for the clock reading `seed`, in slot order, and
    // the entries they stand at.
    std::string drawnLines(int pack, std::uint32_t seed,
                           std::vector<Entry>* drawn = nullptr) const {
        WrittenOutDraws draws(seed);
        std::string result;
        for (int slot = 1; slot <= 5; ++slot) {
            const Entry entry{pack, slot, draws.nextValue() % slotSize(pack, slot) + 1};
            result += lines_.at(entry);
            if (drawn != nullptr) {
                drawn->push_back(entry);
            }
        }
        return result;
    }

  private:
    std::map<Entry, std::string> lines_;
};

}  // namespace karunemo::testing
