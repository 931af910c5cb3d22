// One pack searched for over all 2^32 seconds: the seed search's methods, on one core and on all,
// against a plain loop that opens the pack at every second in turn, in the same run; then the
// narrow searches that the dating makes by the thousand, windows of a few thousand seconds, on one
// core.
//
// Usage: seed_search_bench [PACK [ROW [BITS]]]   (menu number, default 3; the lines are those drawn
// at 2026-12-18 14:03:12 +09:00). ROW runs one row alone, for timing from outside: `plain`, the
// plain loop, or `one-core`, the search from the drawn values on one core; BITS narrows that row to
// the seconds 0 to 2^BITS - 1 (default 32).
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "packs/draw_generator.h"
#include "packs/pack_catalogue.h"
#include "packs/seed_search.h"
#include "platform/work_threads.h"
#include "support/drawn_pack_lines.h"

namespace {

using namespace karunemo;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kOpenedAt = 1'797'570'192;
constexpr int kAllBits = 32;

// What anyone would write first: open the pack at every second and compare its entries with the
// lines', the slots' sizes known to the compiler as in the program.
template <const packs::PackSpec& pack>
std::uint64_t plainLoop(const packs::PackLines& lines, std::uint32_t lastSecond) {
    constexpr std::array<int, packs::kSlotsPerPack> sizes = packs::slotSizes(pack);
    std::array<std::array<bool, packs::EntrySet::kLargestEntry + 1>, packs::kSlotsPerPack> drawn{};
    for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
        for (int entry = 1; entry <= sizes[slot]; ++entry) {
            drawn[slot][static_cast<std::size_t>(entry)] = lines.entries[slot].contains(entry);
        }
    }
    std::uint64_t found = 0;
    for (std::uint64_t second = 0; second <= lastSecond; ++second) {
        packs::DrawGenerator generator;
        generator.reseed(static_cast<std::uint32_t>(second));
        found += drawn[0][static_cast<std::size_t>(generator.drawIndex(sizes[0]))] &&
                         drawn[1][static_cast<std::size_t>(generator.drawIndex(sizes[1]))] &&
                         drawn[2][static_cast<std::size_t>(generator.drawIndex(sizes[2]))] &&
                         drawn[3][static_cast<std::size_t>(generator.drawIndex(sizes[3]))] &&
                         drawn[4][static_cast<std::size_t>(generator.drawIndex(sizes[4]))]
                     ? 1
                     : 0;
    }
    return found;
}

std::uint64_t plainLoop(int menuNumber, const packs::PackLines& lines, std::uint32_t lastSecond) {
    switch (menuNumber) {
        case 1:
            return plainLoop<packs::kTestPack>(lines, lastSecond);
        case 2:
            return plainLoop<packs::kPack2>(lines, lastSecond);
        case 3:
            return plainLoop<packs::kPack3>(lines, lastSecond);
        default:
            return plainLoop<packs::kPack4>(lines, lastSecond);
    }
}

template <typename Search>
double secondsTaken(Search&& search, std::uint64_t& found) {
    const Clock::time_point start = Clock::now();
    found = search();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argumentCount, char** arguments) {
    const int menuNumber = argumentCount > 1 ? std::atoi(arguments[1]) : 3;
    const std::string_view only = argumentCount > 2 ? arguments[2] : "all";
    const int bits = argumentCount > 3 ? std::atoi(arguments[3]) : kAllBits;
    const packs::PackSpec* pack = packs::PackCatalogue::find(menuNumber);
    if (pack == nullptr || argumentCount > 4 ||
        (only != "all" && only != "plain" && only != "one-core") || bits < 1 || bits > kAllBits) {
        std::fprintf(stderr, "usage: %s [PACK [all|plain|one-core [BITS]]]   (1 to 4; 1 to 32)\n",
                     arguments[0]);
        return 2;
    }
    const auto lastSecond = static_cast<std::uint32_t>((std::uint64_t{1} << bits) - 1);
    const packs::PackLines lines = testing::linesDrawnAt(*pack, kOpenedAt);
    const packs::SeedSearch search(*pack, lines);
    const unsigned cores = platform::workerThreads(0);

    std::printf("pack %d, the seconds 0 to 2^%d - 1\n", menuNumber, bits);
    std::printf("%-44s %8s %10s %9s %10s\n", "search", "threads", "seconds", "speed-up", "found");
    std::uint64_t plainFound = 0;
    double plainTime = 0;
    if (only != "one-core") {
        plainTime =
            secondsTaken([&] { return plainLoop(menuNumber, lines, lastSecond); }, plainFound);
        std::printf("%-44s %8u %10.3f %9s %10llu\n", "plain loop, the pack opened at each second",
                    1U, plainTime, "1.0x", static_cast<unsigned long long>(plainFound));
    }
    if (only == "plain") {
        return 0;
    }

    struct Row {
        const char* name;
        packs::SeedSearchMethod method;
        unsigned threads;
    };
    const Row rows[] = {
        {"from the drawn values (what Fastest takes)", packs::SeedSearchMethod::FromDrawnValues, 1},
        {"from the drawn values (what Fastest takes)", packs::SeedSearchMethod::FromDrawnValues,
         cores},
        {"second by second, through value tables", packs::SeedSearchMethod::SecondBySecond, 1},
        {"second by second, through value tables", packs::SeedSearchMethod::SecondBySecond, cores},
    };
    int status = 0;
    for (const Row& row : rows) {
        if (only == "one-core" && &row != &rows[0]) {
            continue;
        }
        std::uint64_t found = 0;
        const double time = secondsTaken(
            [&] {
                return search.seconds(0, lastSecond, {.threads = row.threads, .method = row.method})
                    .size();
            },
            found);
        const bool agrees = plainTime == 0 || found == plainFound;
        char speedUp[16] = "n/a";
        if (plainTime > 0) {
            std::snprintf(speedUp, sizeof speedUp, "%.1fx", plainTime / time);
        }
        std::printf("%-44s %8u %10.3f %9s %10llu%s\n", row.name, row.threads, time, speedUp,
                    static_cast<unsigned long long>(found),
                    agrees ? "" : "  (found a different count!)");
        status = agrees ? status : 1;
    }
    if (only != "all") {
        return status;
    }

    // Some 2^26 seconds from the pack's own in windows of each width, against one search of them
    // all in order.
    constexpr std::uint32_t kNarrowSeconds = std::uint32_t{1} << 26;
    std::printf(
        "\nnarrow searches, %u seconds from the pack's own in windows, as the dating asks\n",
        kNarrowSeconds);
    std::printf("%-44s %8s %10s %9s\n", "window (seconds)", "windows", "seconds", "ns/second");
    for (const std::uint32_t width : {300U, 4'096U, 65'536U}) {
        const std::uint32_t windows = kNarrowSeconds / width;
        const std::uint64_t inOrder =
            search.count(kOpenedAt, kOpenedAt + windows * width - 1,
                         {.threads = 1, .method = packs::SeedSearchMethod::SecondBySecond});
        std::uint64_t found = 0;
        const double time = secondsTaken(
            [&] {
                std::uint64_t total = 0;
                for (std::uint32_t window = 0; window < windows; ++window) {
                    const std::uint32_t first = kOpenedAt + window * width;
                    total += search.seconds(first, first + width - 1).size();
                }
                return total;
            },
            found);
        std::printf("%-44u %8u %10.3f %9.2f%s\n", width, windows, time,
                    time * 1e9 / (static_cast<double>(width) * windows),
                    found == inOrder ? "" : "  (found a different count!)");
        status = found == inOrder ? status : 1;
    }
    return status;
}
