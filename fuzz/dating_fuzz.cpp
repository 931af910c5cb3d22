// Fuzzes the dating: the first bytes choose a small range of seconds and the gap limit, the rest
// are runs of packs, each either drawn at a second in or near the range (as karunemo would) or of
// entries picked by hand. Every input must end, and what the dating says must hold: every second
// it gives draws its pack and lies in the range, a run's seconds rise within the gap limit (or
// stay on one second where windows overlapped), and a dated run has a second for every pack.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "packs/draw_generator.h"
#include "packs/pack_catalogue.h"
#include "tally/stats/record_dating.h"

namespace karunemo::fuzz {
namespace {

// 2026-12-18 00:00:00 UTC: the ranges lie near it.
constexpr std::uint32_t kBase = 1'797'552'000;

class Bytes {
  public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return used_ >= size_; }
    std::uint32_t take() { return used_ < size_ ? data_[used_++] : 0; }
    std::uint32_t takeTwo() { return take() << 8 | take(); }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t used_ = 0;
};

tally::PackToDate drawnPack(const packs::PackSpec& pack, std::uint32_t second) {
    tally::PackToDate drawn{0, &pack, {}};
    packs::DrawGenerator generator;
    generator.reseed(second);
    for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
        drawn.lines.entries[slot].add(generator.drawIndex(pack.slots[slot].size()));
    }
    return drawn;
}

}  // namespace
}  // namespace karunemo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace karunemo;
    fuzz::Bytes bytes(data, size);
    tally::DatingRange range;
    range.first = fuzz::kBase + bytes.takeTwo();
    // Narrow, so that every search goes second by second and an input takes milliseconds.
    range.last = range.first + bytes.takeTwo() % 8192;
    range.maxGap = 1 + bytes.take() * 16;
    tally::RecordDating dating(range);
    std::vector<std::vector<tally::PackToDate>> runs;
    std::uint32_t second = range.first;
    std::uint64_t line = 0;
    while (!bytes.empty() && runs.size() < 16) {
        const std::uint32_t what = bytes.take();
        if (runs.empty() || (what & 0x80) != 0 || runs.back().size() >= 12) {
            runs.emplace_back();
            dating.startRun(runs.size(), ++line);
        }
        const packs::PackSpec& pack = *packs::PackCatalogue::kPacks[what % 4];
        tally::PackToDate toDate;
        if ((what & 0x40) != 0) {
            // Entries by hand: one or two for each known line.
            toDate.pack = &pack;
            toDate.lines.knownLines = static_cast<int>(1 + bytes.take() % 5);
            for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
                const int entries = pack.slots[slot].size();
                toDate.lines.entries[slot].add(static_cast<int>(bytes.take()) % entries + 1);
                if ((what & 0x20) != 0) {
                    toDate.lines.entries[slot].add(static_cast<int>(bytes.take()) % entries + 1);
                }
            }
        } else {
            // Drawn a little after the pack before, or the same second when bit 5 says so.
            second += (what & 0x20) != 0 ? 0 : 1 + bytes.take() * bytes.take() % 4000;
            toDate = fuzz::drawnPack(pack, second);
        }
        toDate.firstLine = ++line;
        line += 4;
        dating.addPack(toDate);
        runs.back().push_back(toDate);
    }

    const std::vector<tally::RunDating> datings = dating.date(1 + size % 2);
    KARUNEMO_FUZZ_CHECK(datings.size() == runs.size());
    for (std::size_t run = 0; run < runs.size(); ++run) {
        const tally::RunDating& dated = datings[run];
        KARUNEMO_FUZZ_CHECK(dated.packs.size() == runs[run].size());
        KARUNEMO_FUZZ_CHECK(dated.candidates.size() <= tally::kCandidatesKept);
        std::optional<std::uint32_t> before;
        std::uint32_t passed = 0;
        for (std::size_t pack = 0; pack < runs[run].size(); ++pack) {
            const tally::DatedPack& packDated = dated.packs[pack];
            KARUNEMO_FUZZ_CHECK(packDated.firstLine == runs[run][pack].firstLine);
            if (!packDated.second) {
                KARUNEMO_FUZZ_CHECK(dated.verdict == tally::RunVerdict::NotExplained ||
                                    dated.verdict == tally::RunVerdict::Explained ||
                                    dated.verdict == tally::RunVerdict::NotChecked);
                ++passed;
                continue;
            }
            const std::uint32_t at = *packDated.second;
            KARUNEMO_FUZZ_CHECK(at >= range.first && at <= range.last);
            const packs::SeedSearch search(*runs[run][pack].pack, runs[run][pack].lines);
            KARUNEMO_FUZZ_CHECK(search.draws(at));
            if (before) {
                KARUNEMO_FUZZ_CHECK(at > *before || (at == *before && dated.overlapped));
                KARUNEMO_FUZZ_CHECK(at - *before <= (passed + 1) * std::uint64_t{range.maxGap});
            }
            before = at;
            passed = 0;
        }
        if (dated.verdict == tally::RunVerdict::Dated) {
            for (const tally::DatedPack& packDated : dated.packs) {
                KARUNEMO_FUZZ_CHECK(packDated.second.has_value());
            }
        }
    }
    return 0;
}
