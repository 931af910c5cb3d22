// Dating a large record: about 12,000 packs in 1,200 runs at a player's pace over a year, some
// 1 MiB, dated on one thread and on two, with the time each takes and the memory at its peak.
//
// Usage: record_dating_bench [RECORD_OUT [RUNS]]   (writes the record there too, for
// karunemo-tally; RUNS, default 1,200, spread over the same year)
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "packs/draw_generator.h"
#include "packs/pack_catalogue.h"
#include "packs/result_line.h"
#include "results_log/results_log.h"
#include "tally/stats/record_dating.h"
#include "text/line_ends.h"

namespace {

using namespace karunemo;
using Clock = std::chrono::steady_clock;

constexpr int kDefaultRuns = 1200;
// 2025-01-01 00:00:00 UTC: the year the record spans, the whole of it before today.
constexpr std::uint32_t kYearStart = 1'735'689'600;
constexpr std::uint32_t kYear = 365 * 86'400;

struct Record {
    std::string bytes;
    // The range to search reaches a day past the year at each end, so the first pack, at
    // kYearStart itself, lies well inside it.
    tally::RecordDating dating{
        {kYearStart - 86'400, kYearStart + kYear + 86'400, tally::kDefaultMaxGap, {}}};
    std::size_t packs = 0;
    std::uint32_t lastPack = 0;
};

Record makeRecord(int runs) {
    Record record;
    // A fixed seed, so that the same build with the same RUNS makes the same record each time and
    // its timings can be compared.
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> menuNumber(1, 4);
    std::uniform_int_distribution<int> runLength(1, 19);
    std::uniform_int_distribution<std::uint32_t> pace(2, 300);
    // Runs start at moments spread over the year, in order; a run takes about 10 × 151 seconds.
    const auto runsInYear = static_cast<std::uint32_t>(runs);
    // The bounds are set so that the runs fill the year on average: with 1,200 runs each has
    // 26,280 seconds, the bounds are 600 and 48,760, and their mean of 24,680 leaves 1,600 for the
    // run itself. The arithmetic is unsigned, so a far larger count would wrap; the limit in main
    // prevents that.
    std::uniform_int_distribution<std::uint32_t> between(600,
                                                         2 * (kYear / runsInYear - 1600) - 600);
    std::uint32_t second = kYearStart;
    std::uint64_t line = 0;
    for (int run = 1; run <= runs; ++run) {
        record.bytes += text::withCrLf(results_log::kStartMarker);
        line += 2;
        record.dating.startRun(static_cast<std::uint64_t>(run), line);
        const int packs = runLength(random);
        for (int opened = 0; opened < packs; ++opened) {
            const packs::PackSpec& pack = *packs::PackCatalogue::find(menuNumber(random));
            packs::DrawGenerator generator;
            generator.reseed(second);
            tally::PackToDate toDate{line + 1, &pack, {}};
            for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
                const packs::SlotSpec& spec = pack.slots[slot];
                const std::string drawn = packs::resultLine(spec, generator.drawIndex(spec.size()));
                // The log holds only text, and entries may share the same line, so every entry
                // that could have printed it is added, not just the one drawn.
                for (int entry = 1; entry <= spec.size(); ++entry) {
                    if (packs::resultLine(spec, entry) == drawn) {
                        toDate.lines.entries[slot].add(entry);
                    }
                }
                // The last character, the line's end, gives way to the log's two-byte one.
                record.bytes += drawn.substr(0, drawn.size() - 1) + "\r\n";
            }
            record.dating.addPack(toDate);
            line += 5;
            ++record.packs;
            record.lastPack = second;
            second += pace(random);
        }
        second += between(random);
    }
    return record;
}

// ru_maxrss is in KiB on Linux. It is a high-water mark and never falls, so the figure after two
// threads includes whatever the pass on one thread reached.
double peakMebibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 2 ? std::atoi(argv[2]) : kDefaultRuns;
    if (argc > 3 || runs < 1 || runs > kDefaultRuns) {
        std::fprintf(stderr, "usage: %s [RECORD_OUT [RUNS]]   (1 to %d runs)\n", argv[0],
                     kDefaultRuns);
        return 2;
    }
    const Record record = makeRecord(runs);
    if (argc > 1) {
        std::ofstream(argv[1], std::ios::binary) << record.bytes;
    }
    std::printf("record: %.2f MiB, %zu packs in %d runs over a year\n",
                static_cast<double>(record.bytes.size()) / (1 << 20), record.packs, runs);
    std::printf("packs at the seconds %u to %u\n", kYearStart, record.lastPack);
    std::printf("memory before dating: %.1f MiB at its peak\n", peakMebibytes());
    for (const unsigned threads : {1U, 2U}) {
        const auto start = Clock::now();
        const std::vector<tally::RunDating> datings = record.dating.date(threads);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::size_t dated = 0;
        std::size_t flagged = 0;
        for (const tally::RunDating& dating : datings) {
            dated += dating.verdict == tally::RunVerdict::Dated ? 1 : 0;
            // Runs with other verdicts count in neither total, so the two need not add up to the
            // number of runs.
            flagged += dating.verdict == tally::RunVerdict::NotExplained ||
                               dating.verdict == tally::RunVerdict::OutOfOrder
                           ? 1
                           : 0;
        }
        std::printf(
            "%u thread%s: %.3f s, %zu runs dated, %zu flagged; memory %.1f MiB at its peak\n",
            threads, threads == 1 ? " " : "s", seconds, dated, flagged, peakMebibytes());
    }
}
