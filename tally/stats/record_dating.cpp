/*
 * Gathers a record's runs and packs in a compact store, then works out the second each pack was
 * opened. startRun, addPack and markOpenAlongside fill the store in the record's order, and both
 * date calls lead to dateLookingFirst, which changes nothing in it. There the runs are placed,
 * then judged on several threads in rounds, the runs dated so far setting the windows of those
 * still undated. The seconds found go to PackSeconds, from which weighStrengths, once the judging
 * has ended, takes the reach of each pack. datingOf then joins store, outcome and seconds into
 * what the caller is handed.
 */
#include "tally/stats/record_dating.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <limits>
#include <map>
#include <stdexcept>
#include <thread>

#include "packs/pack_catalogue.h"
#include "platform/work_threads.h"
#include "tally/stats/dating_passes.h"
#include "tally/stats/one_pack_runs.h"
#include "tally/stats/run_outcome.h"

namespace karunemo::tally {
namespace {

// Stray lines named in full; the rest are only counted.
constexpr std::size_t kStrayLinesNamed = 20;
// How far back the pass for runs of one pack looks, at the most: a run it leaves short is looked
// for alone.
constexpr Second kOnePackPassSeconds = Second{1} << 25;

// A pack as the dating keeps it, eight bytes whatever the record's size: its first line, and in
// one number its pack, how many lines it has, and for each known line the lowest entry of its slot
// that shows it (0 for none), a digit in the base of the slot's size plus one. A name that stands
// at two entries of the slot stands at both.
struct StoredPack {
    std::uint32_t firstLine = 0;
    // From the low end: 24 bits of entries, 2 of the pack's place in the catalogue, 3 of known
    // lines, then the kept-aside flag at bit 29.
    std::uint32_t packed = 0;

    static constexpr int kEntryBits = 24;
    static constexpr int kPackBits = 2;
    static constexpr int kKnownLinesBits = 3;
    // Entries that are not one name's, which a record never gives: the pack is kept whole aside.
    static constexpr std::uint32_t kKeptAside = std::uint32_t{1}
                                                << (kEntryBits + kPackBits + kKnownLinesBits);

    std::size_t knownLines() const {
        return packed >> (kEntryBits + kPackBits) & ((1U << kKnownLinesBits) - 1);
    }
};

// Every pack's entries, and the packs themselves, fit in the bits kept for them.
static_assert(packs::PackCatalogue::kPacks.size() <= (1U << StoredPack::kPackBits));
// A pack needs as many codes as the product of its slots' sizes, each plus one: two slots of 3 and
// 5 entries would need 4 * 6 = 24 codes, 0 to 23. A catalogue pack with longer slots stops the
// build here instead of spilling into the pack bits.
static_assert(std::ranges::all_of(packs::PackCatalogue::kPacks, [](const packs::PackSpec* pack) {
    std::uint64_t codes = 1;
    for (const packs::SlotSpec& slot : pack->slots) {
        codes *= static_cast<std::uint64_t>(slot.size()) + 1;
    }
    return codes <= (std::uint64_t{1} << StoredPack::kEntryBits);
}));

// `run` is a place in startLines, not the run's number, and `firstPack` a place in packs: a run's
// packs lie side by side there, so the first and the count are enough to find them.
struct RunWithPacks {
    std::uint32_t run = 0;
    std::uint32_t firstPack = 0;
    std::uint32_t packCount = 0;
    bool openAlongside = false;
};

std::size_t catalogueIndexOf(const packs::PackSpec* pack) {
    const auto& catalogue = packs::PackCatalogue::kPacks;
    const auto found = std::ranges::find(catalogue, pack);
    if (found == catalogue.end()) {
        throw std::invalid_argument("a pack outside the catalogue");
    }
    return static_cast<std::size_t>(found - catalogue.begin());
}

StoredPack stored(const PackToDate& pack) {
    if (pack.firstLine > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("a record of more lines than the dating keeps");
    }
    std::uint32_t code = 0;
    std::uint32_t base = 1;
    // The first slot is the lowest digit. With slots of 3 and 5 entries, entry 2 in the first and
    // 4 in the second give 2 + 4 * 4 = 18; unstored() takes 18 % 4 = 2, then 18 / 4 = 4 and 4 % 6
    // = 4.
    for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
        const int size = pack.pack->slots[slot].size();
        if (slot < static_cast<std::size_t>(pack.lines.knownLines)) {
            for (int entry = 1; entry <= size; ++entry) {
                if (pack.lines.entries[slot].contains(entry)) {
                    code += static_cast<std::uint32_t>(entry) * base;
                    break;
                }
            }
        }
        base *= static_cast<std::uint32_t>(size) + 1;
    }
    const auto place = static_cast<std::uint32_t>(catalogueIndexOf(pack.pack));
    const auto known = static_cast<std::uint32_t>(pack.lines.knownLines);
    return {static_cast<std::uint32_t>(pack.firstLine),
            code | place << StoredPack::kEntryBits |
                known << (StoredPack::kEntryBits + StoredPack::kPackBits)};
}

const packs::PackSpec& specOf(const StoredPack& pack) {
    return *packs::PackCatalogue::kPacks[pack.packed >> StoredPack::kEntryBits &
                                         ((1U << StoredPack::kPackBits) - 1)];
}

PackToDate unstored(const StoredPack& pack) {
    PackToDate unpacked;
    unpacked.firstLine = pack.firstLine;
    unpacked.pack = &specOf(pack);
    unpacked.lines.knownLines = static_cast<int>(pack.knownLines());
    std::uint32_t code = pack.packed & ((1U << StoredPack::kEntryBits) - 1);
    for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
        const packs::SlotSpec& spec = unpacked.pack->slots[slot];
        const auto base = static_cast<std::uint32_t>(spec.size()) + 1;
        const auto entry = static_cast<int>(code % base);
        code /= base;
        if (entry == 0) {
            continue;
        }
        unpacked.lines.entries[slot].add(entry);
        if (spec.kind != packs::SlotKind::Named) {
            continue;
        }
        const std::string_view name = spec.names[static_cast<std::size_t>(entry - 1)];
        // The stored entry is the lowest that shows the card, so another place of the same name
        // can stand just after it; the names count from 0 and the entries from 1.
        for (int other = entry + 1; other <= spec.size(); ++other) {
            if (spec.names[static_cast<std::size_t>(other - 1)] == name) {
                unpacked.lines.entries[slot].add(other);
            }
        }
    }
    return unpacked;
}

// Each pack's second as its run's chain gives it, for every pack of the record in a few bytes: a
// record of a million packs keeps them in ten megabytes.
class PackSeconds {
  public:
    explicit PackSeconds(std::size_t packs) : seconds_(packs), others_(packs), known_(packs) {}

    // Each run writes its own packs, so that runs judged at once never share a byte; a run judged
    // again leaves nothing of what it was before.
    void keep(std::size_t firstPack, std::size_t packCount,
              const std::vector<std::optional<Second>>& seconds,
              const std::vector<std::uint64_t>& others) {
        // Walks the run's packs, not the vectors, which may be shorter or empty: a pack past their
        // end is written as unknown, so a second from an earlier round is wiped.
        for (std::size_t pack = 0; pack < packCount; ++pack) {
            const std::optional<Second> second =
                pack < seconds.size() ? seconds[pack] : std::nullopt;
            known_[firstPack + pack] = second ? 1 : 0;
            seconds_[firstPack + pack] = static_cast<std::uint32_t>(second.value_or(0));
            // A larger count is held at the highest 32-bit number instead of wrapping to a small
            // one.
            others_[firstPack + pack] = static_cast<std::uint32_t>(
                std::min<std::uint64_t>(pack < others.size() ? others[pack] : 0,
                                        std::numeric_limits<std::uint32_t>::max()));
        }
    }
    std::optional<Second> second(std::size_t pack) const {
        return known_[pack] != 0 ? std::optional<Second>(seconds_[pack]) : std::nullopt;
    }
    std::uint64_t others(std::size_t pack) const { return others_[pack]; }

  private:
    std::vector<std::uint32_t> seconds_;
    std::vector<std::uint32_t> others_;
    // A byte for each pack, not a vector of bool: its packed bits would put packs of neighbouring
    // runs in one byte, which the threads judging those runs could write at once.
    std::vector<std::uint8_t> known_;
};

}  // namespace

std::uint32_t likelyLast(const DatingRange& range) {
    if (!range.written) {
        return range.last;
    }
    // Added in 64 bits: a last write at 4294967290 gives 4294967350 instead of wrapping to 54, and
    // the smaller of that and the range's last then fits 32 bits.
    const std::uint64_t margin = std::uint64_t{*range.written} + kModificationMargin;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(range.last, margin));
}

// In blocks rather than one array: an array that doubles holds three times its packs for a moment.
struct RecordDating::Store {
    std::uint64_t firstRunNumber = 0;
    std::deque<std::uint32_t> startLines;
    std::deque<RunWithPacks> withPacks;
    std::deque<StoredPack> packs;
    // By place in `packs`: the packs whose entries one number cannot say.
    std::map<std::size_t, PackToDate> keptAside;

    PackToDate unpack(std::size_t pack) const {
        if ((packs[pack].packed & StoredPack::kKeptAside) != 0) {
            return keptAside.at(pack);
        }
        return unstored(packs[pack]);
    }

    void weighStrengths(std::vector<RunOutcome>& judged, const PackSeconds& packSeconds,
                        Second maxGap, Second first, Second last) const;
    // The runs to judge that are of one pack each and share a window wide enough to be searched
    // only in part, looked for together: an outcome for each found there.
    template <typename ChainsOf>
    std::vector<std::optional<RunOutcome>> judgeOnePackRunsTogether(
        const std::vector<bool>& toJudge, const std::vector<RunWindow>& windows,
        const RunPlaces& places, const ChainsOf& chainsOf) const;
    // The dating of the run-th run with packs, as the judging left it.
    RunDating datingOf(std::size_t run, const RunOutcome& result,
                       const PackSeconds& packSeconds) const;

    RunChains chainsOf(const RunWithPacks& run, const DatingRange& range,
                       bool holdsLastPack) const {
        RunChains chains;
        for (std::uint32_t pack = run.firstPack; pack < run.firstPack + run.packCount; ++pack) {
            const PackToDate unpacked = unpack(pack);
            const packs::SeedSearch search(*unpacked.pack, unpacked.lines);
            chains.packs.push_back({search, search.matchingShare()});
        }
        chains.leastGap = run.openAlongside ? 0 : 1;
        // A limit of 0 would lie below the least gap of 1 and leave a run of two packs no chain.
        chains.maxGap = std::max<std::uint32_t>(range.maxGap, 1);
        // The gap to the last write belongs to the record's last pack, so an earlier run is given
        // no last write to weigh.
        if (holdsLastPack && range.written) {
            chains.written = *range.written;
        }
        return chains;
    }
};

// How strong each run's check is: each pack's reach runs from the pack before (or the dated run
// before) to the pack after (or the dated run after), and no farther than the gap limit from a
// pack of its run; the chance that a pack at random is explained somewhere in it.
void RecordDating::Store::weighStrengths(std::vector<RunOutcome>& judged,
                                         const PackSeconds& packSeconds, Second maxGap,
                                         Second first, Second last) const {
    // Filled from the back: for each run, the first second of the nearest dated run after it, or
    // one past the last second where there is none. Undated runs are passed over.
    std::vector<Second> nextRunFirst(judged.size());
    Second next = last + 1;
    for (std::size_t run = judged.size(); run-- > 0;) {
        nextRunFirst[run] = next;
        if (judged[run].verdict == RunVerdict::Dated) {
            next = *packSeconds.second(withPacks[run].firstPack);
        }
    }
    Second previousRunLast = first - 1;
    for (std::size_t run = 0; run < judged.size(); ++run) {
        RunOutcome& result = judged[run];
        const RunWithPacks& stored = withPacks[run];
        const auto secondOf = [&](std::size_t pack) {
            return packSeconds.second(stored.firstPack + pack);
        };
        std::optional<Second> lastSeen;
        for (std::size_t pack = 0; pack < stored.packCount; ++pack) {
            const std::optional<Second> second = secondOf(pack);
            if (!second) {
                continue;
            }
            // With the pack before at 100, the one after at 160 and a gap limit of 50, the reach
            // starts at max(101, 110) = 110 and ends at min(150, 159) = 150, if the next dated run
            // is later: 41 seconds.
            Second reachFirst = lastSeen ? *lastSeen + 1 : previousRunLast + 1;
            Second reachLast = nextRunFirst[run] - 1;
            if (lastSeen) {
                reachLast = std::min(reachLast, *lastSeen + maxGap);
            }
            for (std::size_t later = pack + 1; later < stored.packCount; ++later) {
                if (const std::optional<Second> laterSecond = secondOf(later)) {
                    reachLast = std::min(reachLast, *laterSecond - 1);
                    reachFirst = std::max(reachFirst, *laterSecond - maxGap);
                    break;
                }
            }
            // Packs sharing a second can turn the reach around: three at 100 give the middle one
            // 101 to 99, which counts as one second.
            const double reach =
                static_cast<double>(std::max<Second>(reachLast - reachFirst + 1, 1));
            const PackToDate unpacked = unpack(stored.firstPack + pack);
            const double share = packs::SeedSearch(*unpacked.pack, unpacked.lines).matchingShare();
            // Reach times share is the expected number of matching seconds, so it can pass 1 and
            // is capped as a chance: 41 seconds at a share of 0.001 give 0.041. The run keeps its
            // highest, that of the pack easiest to explain by luck.
            result.strength = std::max(result.strength, std::min(1.0, reach * share));
            lastSeen = second;
        }
        // An undated run's seconds bound the packs within it but not the runs that follow.
        if (lastSeen && result.verdict == RunVerdict::Dated) {
            previousRunLast = *lastSeen;
        }
    }
}

// Groups the runs by window and searches a group in one pass, then judges each run on the seconds
// found for it. A run left without an outcome, because it was unfit for the pass, alone in its
// window or without a second found, is judged by itself in dateLookingFirst.
template <typename ChainsOf>
std::vector<std::optional<RunOutcome>> RecordDating::Store::judgeOnePackRunsTogether(
    const std::vector<bool>& toJudge, const std::vector<RunWindow>& windows,
    const RunPlaces& places, const ChainsOf& chainsOf) const {
    std::vector<std::optional<RunOutcome>> outcomes(withPacks.size());
    std::map<std::pair<Second, Second>, std::vector<std::size_t>> byWindow;
    // The run that holds the record's last pack weighs the gap to the last write: not here.
    for (std::size_t run = 0; run + 1 < withPacks.size(); ++run) {
        const SecondSpan window = windows[run].seconds;
        if (toJudge[run] && withPacks[run].packCount == 1 && !places.fitsNowhere[run] &&
            canShareAPass(unpack(withPacks[run].firstPack)) &&
            searchedInPart(chainsOf(run), window)) {
            byWindow[{window.first, window.last}].push_back(run);
        }
    }
    for (const auto& [span, runs] : byWindow) {
        if (runs.size() < 2) {
            continue;
        }
        const SecondSpan window{span.first, span.second};
        std::vector<PackToDate> packsOfRuns;
        for (const std::size_t run : runs) {
            packsOfRuns.push_back(unpack(withPacks[run].firstPack));
        }
        // Asks for six seconds, one more than the five candidates kept, so a full list shows that
        // there are more than can be kept.
        const std::vector<LatestSeconds> latest =
            latestSecondsOfEach(packsOfRuns, window, kCandidatesKept + 1, kOnePackPassSeconds);
        for (std::size_t index = 0; index < runs.size(); ++index) {
            std::vector<ChainPlacement> placements;
            for (const std::uint32_t second : latest[index].seconds) {
                // A chain of one pack starts and ends at the same second and has no gap to weigh.
                placements.push_back({second, second, second, second, 0, 1});
            }
            if (!placements.empty()) {
                outcomes[runs[index]] = outcomeOf(judgementOf(
                    chainsOf(runs[index]), std::move(placements), !latest[index].all, window));
            }
        }
    }
    return outcomes;
}

RunDating RecordDating::Store::datingOf(std::size_t run, const RunOutcome& result,
                                        const PackSeconds& packSeconds) const {
    const RunWithPacks& stored = withPacks[run];
    RunDating dating;
    dating.run = firstRunNumber + stored.run;
    dating.startLine = startLines[stored.run];
    dating.verdict = result.verdict;
    dating.candidates = result.candidates;
    dating.candidateCount = result.candidateCount;
    dating.countIsLowerBound = result.countIsLowerBound;
    dating.afterFileTime = result.afterFileTime;
    dating.strength = result.strength;
    if (result.span) {
        dating.spanFirst = static_cast<std::uint32_t>(result.span->first);
        dating.spanLast = static_cast<std::uint32_t>(result.span->last);
    }
    const bool hasSeconds = result.verdict == RunVerdict::Dated ||
                            result.verdict == RunVerdict::OutOfOrder ||
                            result.verdict == RunVerdict::NotExplained;
    for (std::uint32_t pack = 0; pack < stored.packCount; ++pack) {
        const StoredPack& kept = packs[stored.firstPack + pack];
        DatedPack dated;
        dated.firstLine = kept.firstLine;
        dated.pack = &specOf(kept);
        const std::optional<Second> second = packSeconds.second(stored.firstPack + pack);
        if (hasSeconds && second) {
            dated.second = static_cast<std::uint32_t>(*second);
            dated.otherSeconds = packSeconds.others(stored.firstPack + pack);
        } else if (result.verdict == RunVerdict::NotExplained && result.fitsWithMaxGap) {
            dated.fitsWithMaxGap = static_cast<std::uint32_t>(*result.fitsWithMaxGap);
        }
        if (!dating.packs.empty() && dated.second && dating.packs.back().second &&
            *dated.second == *dating.packs.back().second) {
            dated.sameSecondAsBefore = true;
            dating.overlapped = true;
        }
        dating.packs.push_back(dated);
    }
    return dating;
}

RecordDating::RecordDating(const DatingRange& range)
    : range_(range), store_(std::make_unique<Store>()) {}
// Defined here, where Store is complete, as unique_ptr needs to delete it. A moved-from object has
// no store, so nothing that reads or fills it may be called until it is assigned again.
RecordDating::~RecordDating() = default;
RecordDating::RecordDating(RecordDating&&) noexcept = default;
RecordDating& RecordDating::operator=(RecordDating&&) noexcept = default;

void RecordDating::startRun(std::uint64_t number, std::uint64_t startLine) {
    if (store_->startLines.empty()) {
        store_->firstRunNumber = number;
    } else if (number != store_->firstRunNumber + store_->startLines.size()) {
        // After a first run 7 the second must be 8: places in startLines stand for the numbers, so
        // a gap would shift the number of every later run.
        throw std::invalid_argument("runs are numbered one after the other");
    }
    store_->startLines.push_back(static_cast<std::uint32_t>(
        std::min<std::uint64_t>(startLine, std::numeric_limits<std::uint32_t>::max())));
}

void RecordDating::addPack(const PackToDate& pack) {
    if (store_->startLines.empty()) {
        // Packs with no start marker before them go to a run 0 of their own, so a startRun after
        // that must be numbered 1.
        startRun(0, 0);
    }
    const auto run = static_cast<std::uint32_t>(store_->startLines.size() - 1);
    // A run enters withPacks at its first pack, which keeps that list in the order of the runs, as
    // the walk at the end of dateLookingFirst needs.
    if (store_->withPacks.empty() || store_->withPacks.back().run != run) {
        store_->withPacks.push_back({run, static_cast<std::uint32_t>(store_->packs.size()), 0});
    }
    ++store_->withPacks.back().packCount;
    StoredPack kept = stored(pack);
    // Unpacked again at once to see whether the number says everything: it keeps one entry for a
    // slot, so entries 2 and 5 of different names come back as 2 alone, and the pack is then kept
    // whole.
    const PackToDate unpacked = unstored(kept);
    const auto known = static_cast<std::size_t>(pack.lines.knownLines);
    if (!std::equal(pack.lines.entries.begin(), pack.lines.entries.begin() + known,
                    unpacked.lines.entries.begin())) {
        kept.packed |= StoredPack::kKeptAside;
        // The key is the place the pack takes at the push below, so this must come before it.
        store_->keptAside.emplace(store_->packs.size(), pack);
    }
    store_->packs.push_back(kept);
}

// Marks the latest run, and only if it has packs: with 5 runs started, the last entry of withPacks
// must be at place 4. Called before the run's first pack it does nothing, so it belongs at the
// run's end.
void RecordDating::markOpenAlongside() {
    if (!store_->withPacks.empty() &&
        store_->withPacks.back().run + 1 == store_->startLines.size()) {
        store_->withPacks.back().openAlongside = true;
    }
}

void RecordDating::addStrayLine(std::uint64_t line) {
    ++stray_.count;
    if (stray_.first.size() < kStrayLinesNamed) {
        stray_.first.push_back(line);
    }
}

std::size_t RecordDating::runs() const {
    return store_->startLines.size();
}

std::vector<RunDating> RecordDating::date(unsigned threads,
                                          const std::function<void(double)>& progress) const {
    std::vector<RunDating> datings;
    date([&](const RunDating& dating) { datings.push_back(dating); }, threads, progress);
    return datings;
}

void RecordDating::date(const std::function<void(const RunDating&)>& each, unsigned threads,
                        const std::function<void(double)>& progress) const {
    dateLookingFirst({}, each, threads, progress);
}

void RecordDating::dateLookingFirst(const std::function<void(const RunDating&)>& look,
                                    const std::function<void(const RunDating&)>& each,
                                    unsigned threads,
                                    const std::function<void(double)>& progress) const {
    threads = platform::workerThreads(threads);
    const Store& store = *store_;
    const std::size_t count = store.withPacks.size();
    const SecondSpan range{range_.first, range_.last};
    const SecondSpan likely{range_.first, likelyLast(range_)};
    const auto chainsOf = [&](std::size_t run) {
        return store.chainsOf(store.withPacks[run], range_, run + 1 == count);
    };
    std::atomic<std::size_t> done{0};
    std::vector<RunOutcome> judged(count);
    PackSeconds packSeconds(store.packs.size());

    const auto work = [&] {
        const RunPlaces places = placeRuns(count, chainsOf, likely, range, threads, done);
        // The runs that stand out first, between each other; then every other run between the
        // runs dated around it, again as long as that dates more.
        std::vector<RunWindow> windows = windowsBetweenAnchors(places, likely, range);
        std::vector<bool> toJudge(count);
        for (std::size_t run = 0; run < count; ++run) {
            toJudge[run] = places.anchors[run].has_value();
        }
        // The window each run was last judged in. A run is not judged again in the same window,
        // where nothing has changed for it, and this is what ends the rounds.
        std::vector<std::optional<SecondSpan>> judgedIn(count);
        // Starts true so that one turn is made even when no run stands out: it judges nothing, but
        // sets the windows, and the runs, having no judgedIn yet, are marked for the next.
        for (bool judgedAny = true; judgedAny;) {
            std::vector<std::optional<RunOutcome>> together =
                store.judgeOnePackRunsTogether(toJudge, windows, places, chainsOf);
            std::atomic<std::size_t> next{0};
            platform::onThreads(threads, [&](unsigned) {
                // The shared counter gives each run to one thread, so judged, judgedIn and the
                // run's packs are written without a lock.
                for (std::size_t run = next++; run < count; run = next++) {
                    if (!toJudge[run]) {
                        continue;
                    }
                    RunOutcome& result = judged[run];
                    result = together[run] ? std::move(*together[run])
                                           : judgeRun(chainsOf(run), windows[run], places, run,
                                                      likely, range);
                    packSeconds.keep(store.withPacks[run].firstPack, store.withPacks[run].packCount,
                                     result.seconds, result.otherSeconds);
                    // Given back, not only emptied: a vector keeps what it had.
                    std::vector<std::optional<Second>>().swap(result.seconds);
                    std::vector<std::uint64_t>().swap(result.otherSeconds);
                    judgedIn[run] = windows[run].seconds;
                    ++done;
                }
            });
            windows = windowsBetweenDated(judged, likely, range);
            judgedAny = false;
            for (std::size_t run = 0; run < count; ++run) {
                const bool windowChanged = !judgedIn[run] ||
                                           judgedIn[run]->first != windows[run].seconds.first ||
                                           judgedIn[run]->last != windows[run].seconds.last;
                toJudge[run] = judged[run].verdict != RunVerdict::Dated && windowChanged;
                judgedAny = judgedAny || toJudge[run];
            }
        }
    };
    if (progress) {
        // Placing each run, then judging it, once or twice.
        const double total = 3.0 * static_cast<double>(std::max<std::size_t>(count, 1));
        std::atomic<bool> finished{false};
        // The work gets a thread of its own so that `progress` is called on the caller's thread,
        // about every 100 milliseconds.
        std::thread worker([&] {
            work();
            finished = true;
        });
        while (!finished) {
            // Four runs make a total of 12. Rounds beyond the second could carry `done` past it,
            // hence the cap, and fewer leave it short until the call after the join.
            progress(std::min(1.0, static_cast<double>(done.load()) / total));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        worker.join();
        progress(1.0);
    } else {
        work();
    }

    // Waits for the last round, since a pack's reach depends on the seconds of the runs on both
    // sides.
    store.weighStrengths(judged, packSeconds, std::max<std::uint32_t>(range_.maxGap, 1),
                         range.first, likely.last);

    // Every run in the record's order, those with packs from what was judged.
    const auto handOn = [&](const std::function<void(const RunDating&)>& to) {
        // Steps through withPacks beside the runs, which works because both are in ascending
        // order. A dating is built when it is handed on and then dropped, so `look` costs a second
        // building rather than memory for all of them.
        std::size_t withPacks = 0;
        for (std::size_t run = 0; run < store.startLines.size(); ++run) {
            if (withPacks < count && store.withPacks[withPacks].run == run) {
                to(store.datingOf(withPacks, judged[withPacks], packSeconds));
                ++withPacks;
            } else {
                RunDating dating;
                dating.run = store.firstRunNumber + run;
                dating.startLine = store.startLines[run];
                to(dating);
            }
        }
    };
    if (look) {
        handOn(look);
    }
    handOn(each);
}

}  // namespace karunemo::tally
