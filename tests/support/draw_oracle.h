// The tests' own answer to which clock seconds drew a pack and where a run's packs can lie in time:
// the draw rule of pack_fixture.h tried second by second, and the chains of such seconds listed one
// by one, with nothing of the program's generator or seed search. Plain enough for ranges of a few
// days; for the years of a default range, one pass over the range finds each run's two rarest
// neighbouring packs, and the rest of each chain is looked for second by second around them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/pack_fixture.h"

namespace karunemo::testing {

// One pack's lines as the record shows them, each with its "\n" (fewer than five for a pack that
// the record cuts short), and the seconds that draw them.
class PackMatch {
  public:
    PackMatch(const PackFixture& fixture, int menuNumber, const std::vector<std::string>& lines) {
        for (std::size_t slot = 0; slot < lines.size(); ++slot) {
            const int size = fixture.slotSize(menuNumber, static_cast<int>(slot) + 1);
            std::vector<bool> shows;
            for (int entry = 1; entry <= size; ++entry) {
                shows.push_back(fixture.lines().at({menuNumber, static_cast<int>(slot) + 1,
                                                    entry}) == lines[slot]);
            }
            slots_.push_back(std::move(shows));
        }
    }

    std::size_t lineCount() const { return slots_.size(); }

    // Whether the value drawn for slot `slot` (from 0) gives an entry that shows its line.
    bool takes(std::size_t slot, int value) const {
        const std::vector<bool>& shows = slots_[slot];
        return shows[static_cast<std::size_t>(value) % shows.size()];
    }

    bool drawnAt(std::uint32_t second) const {
        WrittenOutDraws draws(second);
        for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
            if (!takes(slot, draws.nextValue())) {
                return false;
            }
        }
        return true;
    }

    // The share of all seconds that draw these lines.
    double chance() const {
        double chance = 1;
        for (const std::vector<bool>& shows : slots_) {
            chance *= static_cast<double>(std::count(shows.begin(), shows.end(), true)) /
                      static_cast<double>(shows.size());
        }
        return chance;
    }

  private:
    std::vector<std::vector<bool>> slots_;
};

// The seconds from `first` to `last`, both included, that draw `pack`: each second in turn.
inline std::vector<std::uint32_t> secondsDrawing(const PackMatch& pack, std::uint32_t first,
                                                 std::uint32_t last) {
    std::vector<std::uint32_t> seconds;
    for (std::uint64_t second = first; second <= last; ++second) {
        if (pack.drawnAt(static_cast<std::uint32_t>(second))) {
            seconds.push_back(static_cast<std::uint32_t>(second));
        }
    }
    return seconds;
}

// The same for up to 32 packs in one pass, on two threads, for ranges of years: each second's first
// two values are looked up in tables of the packs that take them, and only a second that some pack
// takes in both is tried whole for that pack.
inline std::vector<std::vector<std::uint32_t>> secondsDrawingEach(
    const std::vector<const PackMatch*>& packs, std::uint32_t first, std::uint32_t last) {
    constexpr std::size_t kValues = 0x8000;
    if (packs.size() > 32) {
        ADD_FAILURE() << "more than 32 packs in one pass";
        return {};
    }
    std::vector<std::uint32_t> firstTakers(kValues);
    std::vector<std::uint32_t> secondTakers(kValues);
    for (std::size_t pack = 0; pack < packs.size(); ++pack) {
        for (int value = 0; value < static_cast<int>(kValues); ++value) {
            const std::uint32_t bit = std::uint32_t{1} << pack;
            firstTakers[static_cast<std::size_t>(value)] |= packs[pack]->takes(0, value) ? bit : 0;
            secondTakers[static_cast<std::size_t>(value)] |=
                packs[pack]->lineCount() < 2 || packs[pack]->takes(1, value) ? bit : 0;
        }
    }
    constexpr unsigned kThreads = 2;
    std::array<std::vector<std::vector<std::uint32_t>>, kThreads> found;
    const std::uint64_t length = std::uint64_t{last} - first + 1;
    const auto pass = [&](unsigned part) {
        std::vector<std::vector<std::uint32_t>>& hits = found[part];
        hits.resize(packs.size());
        const std::uint64_t from = first + length * part / kThreads;
        const std::uint64_t to = first + length * (part + 1) / kThreads;
        for (std::uint64_t second = from; second < to; ++second) {
            WrittenOutDraws draws(static_cast<std::uint32_t>(second));
            std::uint32_t takers = firstTakers[static_cast<std::size_t>(draws.nextValue())];
            if (takers == 0) {
                continue;
            }
            takers &= secondTakers[static_cast<std::size_t>(draws.nextValue())];
            for (; takers != 0; takers &= takers - 1) {
                const auto pack = static_cast<std::size_t>(std::countr_zero(takers));
                if (packs[pack]->drawnAt(static_cast<std::uint32_t>(second))) {
                    hits[pack].push_back(static_cast<std::uint32_t>(second));
                }
            }
        }
    };
    std::thread other(pass, 1);
    pass(0);
    other.join();
    std::vector<std::vector<std::uint32_t>> seconds = std::move(found[0]);
    for (std::size_t pack = 0; pack < packs.size(); ++pack) {
        seconds[pack].insert(seconds[pack].end(), found[1][pack].begin(), found[1][pack].end());
    }
    return seconds;
}

struct ChainRules {
    std::uint32_t maxGap = 3600;
    // 0 for two windows open at once, which can draw two packs in one second.
    std::uint32_t minGap = 1;
};

// A second for each pack of a run, in the run's order.
using Chain = std::vector<std::uint32_t>;

namespace oracle {

// A chain is not a test's answer when there are this many: the run is too weak for the model.
inline constexpr std::size_t kMostChains = 1'000'000;

// Every way on from pack `from` at `second` to the run's end in direction `step` (+1 or -1), each
// pack at a second that draws it within the rules and inside [first, last], appended to `ways`,
// each as the seconds of the packs passed in the order passed.
inline void extend(const std::vector<PackMatch>& run, std::size_t from, std::uint32_t second,
                   int step, std::uint32_t first, std::uint32_t last, const ChainRules& rules,
                   Chain& passed, std::vector<Chain>& ways) {
    const std::int64_t next = static_cast<std::int64_t>(from) + step;
    if (next < 0 || next >= static_cast<std::int64_t>(run.size())) {
        ways.push_back(passed);
        return;
    }
    const std::int64_t near = std::int64_t{second} + step * std::int64_t{rules.minGap};
    const std::int64_t far = std::int64_t{second} + step * std::int64_t{rules.maxGap};
    const std::int64_t low = std::max<std::int64_t>(std::min(near, far), first);
    const std::int64_t high = std::min<std::int64_t>(std::max(near, far), last);
    for (std::int64_t candidate = low; candidate <= high && ways.size() < kMostChains;
         ++candidate) {
        if (run[static_cast<std::size_t>(next)].drawnAt(static_cast<std::uint32_t>(candidate))) {
            passed.push_back(static_cast<std::uint32_t>(candidate));
            extend(run, static_cast<std::size_t>(next), static_cast<std::uint32_t>(candidate), step,
                   first, last, rules, passed, ways);
            passed.pop_back();
        }
    }
}

// Every chain with packs `low` to `high` (high = low, or low + 1) at the seconds of `middle`.
inline void addChainsThrough(const std::vector<PackMatch>& run, std::size_t low, std::size_t high,
                             const Chain& middle, std::uint32_t first, std::uint32_t last,
                             const ChainRules& rules, std::vector<Chain>& chains) {
    Chain passed;
    std::vector<Chain> before;
    extend(run, low, middle.front(), -1, first, last, rules, passed, before);
    std::vector<Chain> after;
    extend(run, high, middle.back(), 1, first, last, rules, passed, after);
    for (const Chain& earlier : before) {
        for (const Chain& later : after) {
            if (chains.size() >= kMostChains) {
                ADD_FAILURE() << "more than " << kMostChains << " chains";
                return;
            }
            Chain chain(earlier.rbegin(), earlier.rend());
            chain.insert(chain.end(), middle.begin(), middle.end());
            chain.insert(chain.end(), later.begin(), later.end());
            chains.push_back(std::move(chain));
        }
    }
}

inline std::size_t rarestPack(const std::vector<PackMatch>& run) {
    std::size_t rarest = 0;
    for (std::size_t pack = 1; pack < run.size(); ++pack) {
        if (run[pack].chance() < run[rarest].chance()) {
            rarest = pack;
        }
    }
    return rarest;
}

}  // namespace oracle

// Every chain of `run` whose seconds all lie from `first` to `last`: the seconds of its rarest
// pack, found second by second over the range, and from each the packs before and after it.
inline std::vector<Chain> chainsOf(const std::vector<PackMatch>& run, std::uint32_t first,
                                   std::uint32_t last, const ChainRules& rules = {}) {
    std::vector<Chain> chains;
    if (run.empty()) {
        return chains;
    }
    const std::size_t anchor = oracle::rarestPack(run);
    for (const std::uint32_t second : secondsDrawing(run[anchor], first, last)) {
        oracle::addChainsThrough(run, anchor, anchor, {second}, first, last, rules, chains);
    }
    return chains;
}

// The chains of each of `runs` (of two packs or more) over a range of years, by one pass through it
// for all of them: the seconds of each run's rarest pack and of the rarer of its neighbours, and
// from each pair of those within reach of each other the packs before and after.
inline std::vector<std::vector<Chain>> chainsOfEach(const std::vector<std::vector<PackMatch>>& runs,
                                                    std::uint32_t first, std::uint32_t last,
                                                    const ChainRules& rules = {}) {
    std::vector<const PackMatch*> looked;
    std::vector<std::size_t> lows;
    for (const std::vector<PackMatch>& run : runs) {
        if (run.size() < 2) {
            ADD_FAILURE() << "a run of one pack has too many chains over years";
            return {};
        }
        const std::size_t anchor = oracle::rarestPack(run);
        const bool before = anchor + 1 == run.size() ||
                            (anchor > 0 && run[anchor - 1].chance() < run[anchor + 1].chance());
        const std::size_t low = before ? anchor - 1 : anchor;
        lows.push_back(low);
        looked.push_back(&run[low]);
        looked.push_back(&run[low + 1]);
    }
    const std::vector<std::vector<std::uint32_t>> seconds = secondsDrawingEach(looked, first, last);
    std::vector<std::vector<Chain>> chains(runs.size());
    for (std::size_t run = 0; run < runs.size(); ++run) {
        const std::vector<std::uint32_t>& lowSeconds = seconds[2 * run];
        const std::vector<std::uint32_t>& highSeconds = seconds[2 * run + 1];
        for (const std::uint32_t low : lowSeconds) {
            const auto from = std::lower_bound(highSeconds.begin(), highSeconds.end(),
                                               std::uint64_t{low} + rules.minGap);
            for (auto high = from;
                 high != highSeconds.end() && *high <= std::uint64_t{low} + rules.maxGap; ++high) {
                oracle::addChainsThrough(runs[run], lows[run], lows[run] + 1, {low, *high}, first,
                                         last, rules, chains[run]);
            }
        }
    }
    return chains;
}

// The weight rule: a chain weighs the sum over its gaps of ln(gap in seconds), a gap of 0 (two
// windows at once) weighing as 1 s; for the record's last run, the gap from its last pack to the
// record's last write is one more. The lightest placement is chosen when it is lighter than every
// other by ln 1000.
inline constexpr double kChoiceMargin = 6.907755278982137;
static_assert(kChoiceMargin > 6.9077 && kChoiceMargin < 6.9078);

inline double chainWeight(const Chain& chain, std::optional<std::uint32_t> writtenAt) {
    const auto gapWeight = [](std::int64_t gap) {
        return std::log(static_cast<double>(std::max<std::int64_t>(gap, 1)));
    };
    double weight = 0;
    for (std::size_t pack = 1; pack < chain.size(); ++pack) {
        weight += gapWeight(std::int64_t{chain[pack]} - chain[pack - 1]);
    }
    if (writtenAt && !chain.empty()) {
        weight += gapWeight(std::int64_t{*writtenAt} - chain.back());
    }
    return weight;
}

// Chains whose spans overlap, taken together: they agree on when the run was.
struct Placement {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    // Its lightest chain, its weight, and whether another chain of it weighs the same.
    Chain lightest;
    double weight = 0;
    bool lightestTied = false;
    std::uint64_t chains = 0;
    // For each pack, how many seconds other than the lightest chain's its chains give that pack.
    std::vector<std::uint64_t> otherSeconds;
};

// The placements of `chains`, lightest first.
inline std::vector<Placement> placementsOf(std::vector<Chain> chains,
                                           std::optional<std::uint32_t> writtenAt = std::nullopt) {
    std::sort(chains.begin(), chains.end());
    std::vector<std::vector<const Chain*>> groups;
    std::uint32_t groupLast = 0;
    for (const Chain& chain : chains) {
        if (groups.empty() || chain.front() > groupLast) {
            groups.emplace_back();
            groupLast = chain.back();
        }
        groups.back().push_back(&chain);
        groupLast = std::max(groupLast, chain.back());
    }
    std::vector<Placement> placements;
    for (const std::vector<const Chain*>& group : groups) {
        Placement placement;
        placement.first = group.front()->front();
        placement.chains = group.size();
        for (const Chain* chain : group) {
            placement.last = std::max(placement.last, chain->back());
            const double weight = chainWeight(*chain, writtenAt);
            if (placement.lightest.empty() || weight < placement.weight) {
                placement.lightest = *chain;
                placement.weight = weight;
                placement.lightestTied = false;
            } else if (weight == placement.weight) {
                placement.lightestTied = true;
            }
        }
        for (std::size_t pack = 0; pack < placement.lightest.size(); ++pack) {
            std::vector<std::uint32_t> seconds;
            for (const Chain* chain : group) {
                if ((*chain)[pack] != placement.lightest[pack]) {
                    seconds.push_back((*chain)[pack]);
                }
            }
            std::sort(seconds.begin(), seconds.end());
            placement.otherSeconds.push_back(static_cast<std::uint64_t>(
                std::unique(seconds.begin(), seconds.end()) - seconds.begin()));
        }
        placements.push_back(std::move(placement));
    }
    std::stable_sort(
        placements.begin(), placements.end(),
        [](const Placement& left, const Placement& right) { return left.weight < right.weight; });
    return placements;
}

// Whether the weight rule dates the run at the lightest of `placements` (lightest first).
inline bool lightestIsChosen(const std::vector<Placement>& placements) {
    return placements.size() == 1 ||
           (placements.size() > 1 && placements[1].weight - placements[0].weight >= kChoiceMargin);
}

}  // namespace karunemo::testing
