// karunemo-tally's audit run whole on records made at known seconds (tests/tally/stats/
// dating_fixture.h), each record first put to the tests' own draw oracle (tests/support/
// draw_oracle.h): where the oracle says a run fits, and how many ways, is what the audit must say.
// Records of December 2026 have the years from 2000 before them; records of January 2000 have a
// range of a few days, which the oracle goes through whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "stats/dating_fixture.h"
#include "support/draw_oracle.h"
#include "support/menu_screen.h"
#include "support/program_run.h"
#include "support/temporary_directory.h"
#include "support/zone_fakes.h"
#include "tally/tally_on_record.h"
#include "text/cp932_literal.h"

namespace karunemo::tally {
namespace {

using testing::asBytes;
using testing::Chain;
using testing::ChainRules;
using testing::chainsOf;
using testing::chainsOfEach;
using testing::DatedRecord;
using testing::isoInUtc;
using testing::lightestIsChosen;
using testing::OpenedPack;
using testing::PackMatch;
using testing::Placement;
using testing::placementsOf;
using testing::ProgramRun;
using testing::secondsDrawing;
using testing::TemporaryDirectory;

constexpr std::uint32_t kDay = 86'400;
// 2026-12-12 09:20:00 UTC.
constexpr std::uint32_t kBase = 1'797'067'200;
// 2000-01-01 00:00:00 UTC, where the default range starts under TZ=UTC0.
constexpr std::uint32_t kY2k = 946'684'800;
// The default range ends this long after the record's last write.
constexpr std::uint32_t kWriteLeeway = 60;

// The audit as the tests read it ------------------------------------------------------------------

enum class Outcome { NoPacks, Dated, TooFewPacks, OutOfOrder, NotExplained, NotChecked };

struct ShownPack {
    std::uint64_t line = 0;
    int pack = 0;
    // Nothing for a pack that no second explains.
    std::optional<std::int64_t> second;
    std::uint64_t otherSeconds = 0;
};

struct ShownCandidate {
    std::int64_t first = 0;
    std::int64_t last = 0;
    double weight = 0;
};

struct ShownRun {
    std::uint64_t number = 0;
    std::optional<Outcome> outcome;
    // A dated run's span, from its first line.
    std::int64_t first = 0;
    std::int64_t last = 0;
    // For a run with too few packs: how many placements fit, or at least how many.
    std::uint64_t placements = 0;
    bool atLeast = false;
    std::vector<ShownCandidate> candidates;
    std::uint64_t moreCandidates = 0;
    std::vector<ShownPack> packs;
    std::vector<std::uint64_t> unexplainedLines;
    std::optional<double> strengthPercent;
    // Its lines as shown, each with its "\n".
    std::string block;
};

struct ShownAudit {
    int exitStatus = -1;
    std::string output;
    std::string rangeLine;
    std::vector<ShownRun> runs;
    // The lines after the runs: the counts and the verdict.
    std::string closing;

    const ShownRun* run(std::uint64_t number) const {
        for (const ShownRun& shown : runs) {
            if (shown.number == number) {
                return &shown;
            }
        }
        return nullptr;
    }
    bool shows(std::u8string_view text) const {
        return output.find(asBytes(text)) != std::string::npos;
    }
};

const std::string kTime = R"((\d{4}-\d\d-\d\d \d\d:\d\d:\d\d [+-]\d\d:\d\d))";

// "2026-12-12 09:20:00 +09:00" as seconds since 1970 UTC.
std::int64_t secondOfShown(const std::string& shown) {
    std::tm time{};
    char sign = '+';
    int offsetHours = 0;
    int offsetMinutes = 0;
    if (std::sscanf(shown.c_str(), "%d-%d-%d %d:%d:%d %c%d:%d", &time.tm_year, &time.tm_mon,
                    &time.tm_mday, &time.tm_hour, &time.tm_min, &time.tm_sec, &sign, &offsetHours,
                    &offsetMinutes) != 9) {
        ADD_FAILURE() << "not a time: " << shown;
        return 0;
    }
    time.tm_year -= 1900;
    time.tm_mon -= 1;
    const std::int64_t offset = (sign == '-' ? -1 : 1) * (offsetHours * 3600 + offsetMinutes * 60);
    return static_cast<std::int64_t>(timegm(&time)) - offset;
}

std::regex pattern(std::u8string_view text) {
    return std::regex(asBytes(text));
}

void readRunLine(ShownRun& run, const std::string& line) {
    static const std::regex packRow(R"(^ +(\d+)  (\d)       (.*)$)");
    static const std::regex timeFirst("^" + kTime);
    static const std::regex otherSeconds = pattern(u8"（ほかに(\\d+)秒も合います）");
    static const std::regex candidate = pattern(u8"^  候補 (.+) ～ (.+)  重み ([0-9.]+)$");
    static const std::regex more = pattern(u8"^  ……ほか(\\d+)通り$");
    static const std::regex unexplained =
        pattern(u8"^  この回で説明できないパック：\\d+個（行 (.*)）$");
    static const std::regex strength = pattern(u8"最大 ([0-9.]+)％$");
    std::smatch match;
    if (std::regex_match(line, match, packRow)) {
        ShownPack pack;
        pack.line = std::stoull(match[1]);
        pack.pack = std::stoi(match[2]);
        const std::string rest = match[3];
        std::smatch time;
        if (std::regex_search(rest, time, timeFirst)) {
            pack.second = secondOfShown(time[1]);
        }
        if (std::regex_search(rest, time, otherSeconds)) {
            pack.otherSeconds = std::stoull(time[1]);
        }
        run.packs.push_back(pack);
    } else if (std::regex_match(line, match, candidate)) {
        run.candidates.push_back(
            {secondOfShown(match[1]), secondOfShown(match[2]), std::stod(match[3])});
    } else if (std::regex_match(line, match, more)) {
        run.moreCandidates = std::stoull(match[1]);
    } else if (std::regex_match(line, match, unexplained)) {
        const std::string lines = match[1];
        const std::string comma = asBytes(u8"、");
        for (std::size_t start = 0; start <= lines.size();) {
            const std::size_t end = std::min(lines.find(comma, start), lines.size());
            run.unexplainedLines.push_back(std::stoull(lines.substr(start, end - start)));
            start = end + comma.size();
        }
    } else if (std::regex_search(line, match, strength)) {
        run.strengthPercent = std::stod(match[1]);
    }
}

Outcome outcomeOf(ShownRun& run, const std::string& shown) {
    static const std::regex span("^" + kTime + asBytes(u8" ～ ") + kTime);
    static const std::regex tooFew =
        pattern(u8"^パックが少なくて時刻を決められません（合う時刻の並び：(\\d+)通り(以上)?）");
    std::smatch match;
    if (std::regex_search(shown, match, span)) {
        run.first = secondOfShown(match[1]);
        run.last = secondOfShown(match[2]);
        return Outcome::Dated;
    }
    if (std::regex_search(shown, match, tooFew)) {
        run.placements = std::stoull(match[1]);
        run.atLeast = match[2].matched;
        return Outcome::TooFewPacks;
    }
    const std::pair<std::u8string_view, Outcome> starts[] = {
        {u8"パックはありません", Outcome::NoPacks},
        {u8"前後の回と時刻の順が合いません", Outcome::OutOfOrder},
        {u8"どの時刻の抽選とも合わないパックがあります", Outcome::NotExplained},
        {u8"調べきれませんでした", Outcome::NotChecked},
    };
    for (const auto& [start, outcome] : starts) {
        if (shown.starts_with(asBytes(start))) {
            return outcome;
        }
    }
    ADD_FAILURE() << "no outcome in: " << shown;
    return Outcome::NotChecked;
}

ShownAudit readAudit(const ProgramRun& ran) {
    static const std::regex header = pattern(u8"^(\\d+)回目の開封（\\d+行目から）：(.*)$");
    ShownAudit audit;
    audit.exitStatus = ran.exitStatus;
    audit.output = ran.standardOutput;
    ShownRun* run = nullptr;
    std::size_t start = 0;
    for (std::size_t end; (end = audit.output.find('\n', start)) != std::string::npos;
         start = end + 1) {
        const std::string line = audit.output.substr(start, end - start);
        std::smatch match;
        if (line.starts_with(asBytes(u8"時刻の範囲："))) {
            audit.rangeLine = line;
        } else if (std::regex_match(line, match, header)) {
            run = &audit.runs.emplace_back();
            run->number = std::stoull(match[1]);
            run->outcome = outcomeOf(*run, match[2]);
            run->block = line + "\n";
        } else if (line.empty()) {
            run = nullptr;
        } else if (run != nullptr) {
            run->block += line + "\n";
            readRunLine(*run, line);
        } else if (!audit.runs.empty()) {
            audit.closing += line + "\n";
        }
    }
    return audit;
}

// The audit of the record in `directory`, under TZ=UTC0 unless `environment` sets a zone.
ShownAudit auditOf(const TemporaryDirectory& directory, std::vector<std::string> arguments,
                   std::vector<std::string> environment = {testing::kUtcZone}) {
    arguments.insert(arguments.begin(), "--audit");
    return readAudit(testing::runTally(directory, std::move(arguments), std::move(environment)));
}

ShownAudit auditOf(const DatedRecord& record, std::uint32_t writtenAt,
                   std::vector<std::string> arguments,
                   std::vector<std::string> environment = {testing::kUtcZone}) {
    TemporaryDirectory directory;
    testing::writeRecord(directory, record.record(), writtenAt);
    return auditOf(directory, std::move(arguments), std::move(environment));
}

// What the oracle is given ------------------------------------------------------------------------

std::vector<PackMatch> matchesOf(const DatedRecord& record, std::size_t run,
                                 const std::vector<std::size_t>& leftOut = {}) {
    std::vector<PackMatch> matches;
    for (std::size_t pack = 0; pack < record.runs()[run].size(); ++pack) {
        if (std::find(leftOut.begin(), leftOut.end(), pack) == leftOut.end()) {
            const OpenedPack& opened = record.runs()[run][pack];
            matches.emplace_back(record.fixture(), opened.menuNumber, opened.lines);
        }
    }
    return matches;
}

Chain secondsOf(const std::vector<OpenedPack>& packs,
                const std::vector<std::size_t>& leftOut = {}) {
    Chain seconds;
    for (std::size_t pack = 0; pack < packs.size(); ++pack) {
        if (std::find(leftOut.begin(), leftOut.end(), pack) == leftOut.end()) {
            seconds.push_back(packs[pack].second);
        }
    }
    return seconds;
}

// Each line of `pack` a card of its slot at random.
void drawAtRandom(const DatedRecord& record, OpenedPack& pack, std::mt19937& random) {
    for (std::size_t slot = 0; slot < pack.lines.size(); ++slot) {
        const int slotNumber = static_cast<int>(slot) + 1;
        std::uniform_int_distribution<int> entry(
            1, record.fixture().slotSize(pack.menuNumber, slotNumber));
        pack.lines[slot] =
            record.fixture().lines().at({pack.menuNumber, slotNumber, entry(random)});
    }
}

// The fourth line of `pack` another card of its slot, as a hand would edit it.
void changeACard(const DatedRecord& record, OpenedPack& pack) {
    const auto& lines = record.fixture().lines();
    for (int entry = 1;; ++entry) {
        const std::string& other = lines.at({pack.menuNumber, 4, entry});
        if (other != pack.lines[3]) {
            pack.lines[3] = other;
            return;
        }
    }
}

// The run shown dated at the oracle's placement: each pack at its lightest chain's second, with as
// many other seconds as the placement's other chains give it.
void expectDatedAt(const ShownRun* shown, const Placement& placement) {
    ASSERT_NE(shown, nullptr);
    SCOPED_TRACE("run " + std::to_string(shown->number));
    ASSERT_EQ(shown->outcome, Outcome::Dated) << shown->block;
    EXPECT_EQ(shown->first, placement.lightest.front());
    EXPECT_EQ(shown->last, placement.lightest.back());
    ASSERT_EQ(shown->packs.size(), placement.lightest.size()) << shown->block;
    for (std::size_t pack = 0; pack < shown->packs.size(); ++pack) {
        EXPECT_EQ(shown->packs[pack].second, placement.lightest[pack]) << shown->block;
        EXPECT_EQ(shown->packs[pack].otherSeconds, placement.otherSeconds[pack]) << shown->block;
    }
}

// The packs of run `run` shown at the seconds they were opened at, but for those at `unexplained`
// (indices), which no second explains and which the count line names by their first lines.
void expectExplainedBut(const ShownRun* shown, const DatedRecord& record, std::size_t run,
                        const std::vector<std::size_t>& unexplained) {
    ASSERT_NE(shown, nullptr);
    SCOPED_TRACE("run " + std::to_string(shown->number));
    EXPECT_EQ(shown->outcome, Outcome::NotExplained) << shown->block;
    const std::vector<OpenedPack>& packs = record.runs()[run];
    ASSERT_EQ(shown->packs.size(), packs.size()) << shown->block;
    std::vector<std::uint64_t> named;
    for (std::size_t pack = 0; pack < packs.size(); ++pack) {
        EXPECT_EQ(shown->packs[pack].line, record.firstLineOf(run, pack));
        if (std::find(unexplained.begin(), unexplained.end(), pack) != unexplained.end()) {
            EXPECT_EQ(shown->packs[pack].second, std::nullopt) << shown->block;
            named.push_back(record.firstLineOf(run, pack));
        } else {
            EXPECT_EQ(shown->packs[pack].second, packs[pack].second) << shown->block;
        }
    }
    EXPECT_EQ(shown->unexplainedLines, named) << shown->block;
}

const std::u8string_view kPassed =
    u8"判定：どのパックも、記録の順に、カルネモがその時刻に引いたものとして説明できます。";

// Runs at a player's pace: each pack kind first, then the others mixed.
const std::vector<std::vector<int>> kMixedRuns = {
    {1, 4, 2, 3, 3, 2, 4, 2},
    {2, 4, 2, 3, 3, 3, 3, 4},
    {3, 2, 4, 2, 3, 4, 3, 2},
    {4, 2, 3, 3, 4, 2, 4, 3},
};

TEST(TallyAudit, RunsAtAPlayersPaceAreDatedToTheirSecondsOverTheYearsBeforeThem) {
    std::mt19937 random(8);
    DatedRecord record;
    for (std::size_t run = 0; run < kMixedRuns.size(); ++run) {
        record.startRun();
        record.openAtPlayersPace(random, kMixedRuns[run], kBase + kDay * run);
    }
    const std::uint32_t writtenAt = record.runs().back().back().second + 5;
    std::vector<std::vector<PackMatch>> runs;
    for (std::size_t run = 0; run < kMixedRuns.size(); ++run) {
        runs.push_back(matchesOf(record, run));
    }
    const std::vector<std::vector<Chain>> chains =
        chainsOfEach(runs, kY2k, writtenAt + kWriteLeeway);
    std::vector<Placement> placements;
    for (std::size_t run = 0; run < runs.size(); ++run) {
        const std::vector<Placement> found = placementsOf(
            chains[run], run + 1 == runs.size() ? std::optional(writtenAt) : std::nullopt);
        // Alone in the whole range, the run fits one placement, lightest at its own seconds.
        ASSERT_EQ(found.size(), 1u) << "run " << run + 1;
        ASSERT_EQ(found[0].lightest, secondsOf(record.runs()[run])) << "run " << run + 1;
        ASSERT_FALSE(found[0].lightestTied);
        placements.push_back(found[0]);
    }

    const ShownAudit audit = auditOf(record, writtenAt, {"--utc"});
    EXPECT_EQ(audit.exitStatus, 0) << audit.output;
    ASSERT_EQ(audit.runs.size(), runs.size()) << audit.output;
    for (std::size_t run = 0; run < runs.size(); ++run) {
        expectDatedAt(audit.run(run + 1), placements[run]);
    }
    EXPECT_TRUE(
        audit.rangeLine.starts_with(asBytes(u8"時刻の範囲：2000-01-01 00:00:00 +00:00 ～ ") +
                                    testing::shownInUtc(writtenAt + kWriteLeeway)))
        << audit.rangeLine;
    EXPECT_TRUE(audit.shows(kPassed)) << audit.output;
}

TEST(TallyAudit, RunsOfCardsAtRandomAreFlagged) {
    std::mt19937 random(3);
    DatedRecord record;
    const std::vector<std::vector<int>> orders = {{2, 4, 2, 3, 3, 3, 3, 4}, {1, 4, 3, 3, 4, 3}};
    std::vector<std::vector<PackMatch>> runs;
    for (std::size_t run = 0; run < orders.size(); ++run) {
        record.startRun();
        record.openAtPlayersPace(random, orders[run], kBase + kDay * run);
        for (OpenedPack& pack : record.runs().back()) {
            drawAtRandom(record, pack, random);
        }
        runs.push_back(matchesOf(record, run));
    }
    const std::uint32_t writtenAt = kBase + kDay * 2;
    const std::vector<std::vector<Chain>> chains =
        chainsOfEach(runs, kY2k, writtenAt + kWriteLeeway);
    for (std::size_t run = 0; run < runs.size(); ++run) {
        ASSERT_TRUE(chains[run].empty()) << "run " << run + 1;
    }

    const ShownAudit audit = auditOf(record, writtenAt, {"--utc"});
    EXPECT_EQ(audit.exitStatus, 1) << audit.output;
    ASSERT_EQ(audit.runs.size(), runs.size()) << audit.output;
    std::size_t named = 0;
    for (const ShownRun& run : audit.runs) {
        EXPECT_EQ(run.outcome, Outcome::NotExplained) << run.block;
        EXPECT_FALSE(run.unexplainedLines.empty()) << run.block;
        named += run.unexplainedLines.size();
    }
    EXPECT_TRUE(audit.closing.find(asBytes(u8"判定：どの時刻の抽選とも合わないパックが") +
                                   std::to_string(named) + asBytes(u8"個あります。")) !=
                std::string::npos)
        << audit.closing;
}

TEST(TallyAudit, AChangedCardNamesItsPackAndTheOtherPacksAreDated) {
    struct Edited {
        std::vector<int> packs;
        // Packs 3 or 4 with a card changed, each between two packs at most 300 s apart.
        std::vector<std::size_t> changed;
    };
    const Edited edited[] = {
        {{2, 4, 2, 3, 3, 3, 3, 4}, {3}},
        {{3, 4, 2, 3, 4, 4, 2, 3, 4, 3}, {1, 7}},
    };
    std::mt19937 random(6);
    DatedRecord record;
    std::vector<std::vector<PackMatch>> kept;
    for (std::size_t run = 0; run < std::size(edited); ++run) {
        record.startRun();
        record.openAtPlayersPace(random, edited[run].packs, kBase + kDay * run, 150);
        std::vector<OpenedPack>& packs = record.runs().back();
        for (const std::size_t pack : edited[run].changed) {
            changeACard(record, packs[pack]);
            // No second between its neighbours draws the pack as it now stands.
            ASSERT_EQ(secondsDrawing(
                          PackMatch(record.fixture(), packs[pack].menuNumber, packs[pack].lines),
                          packs[pack - 1].second + 1, packs[pack + 1].second - 1),
                      Chain{});
        }
        kept.push_back(matchesOf(record, run, edited[run].changed));
    }
    const std::uint32_t writtenAt = record.runs().back().back().second + 5;
    const std::vector<std::vector<Chain>> chains =
        chainsOfEach(kept, kY2k, writtenAt + kWriteLeeway);
    for (std::size_t run = 0; run < kept.size(); ++run) {
        // The packs left unchanged fit one placement, at their own seconds.
        const std::vector<Placement> found = placementsOf(
            chains[run], run + 1 == kept.size() ? std::optional(writtenAt) : std::nullopt);
        ASSERT_EQ(found.size(), 1u) << "run " << run + 1;
        ASSERT_EQ(found[0].lightest, secondsOf(record.runs()[run], edited[run].changed));
    }

    const ShownAudit audit = auditOf(record, writtenAt, {"--utc"});
    EXPECT_EQ(audit.exitStatus, 1) << audit.output;
    ASSERT_EQ(audit.runs.size(), std::size(edited)) << audit.output;
    for (std::size_t run = 0; run < std::size(edited); ++run) {
        expectExplainedBut(audit.run(run + 1), record, run, edited[run].changed);
    }
    EXPECT_NE(
        audit.closing.find(asBytes(u8"判定：どの時刻の抽選とも合わないパックが3個あります。")),
        std::string::npos)
        << audit.closing;
}

TEST(TallyAudit, TheLastRunIsToldFromItsTwinByTheRecordsLastWrite) {
    // Two packs of pack 4 a second apart whose lines fit a second apart once more in the range,
    // on 2026-09-02; only the gap to the record's last write, a second later, tells them apart.
    constexpr std::uint32_t kOpened = 1'797'289'845;
    DatedRecord record;
    record.startRun();
    record.open(4, kOpened);
    record.open(4, kOpened + 1);
    const std::uint32_t writtenAt = kOpened + 2;
    const std::vector<Chain> chains =
        chainsOfEach({matchesOf(record, 0)}, kY2k, writtenAt + kWriteLeeway).at(0);
    const std::vector<Placement> byGapsAlone = placementsOf(chains);
    ASSERT_GE(byGapsAlone.size(), 2u);
    ASSERT_EQ(byGapsAlone[1].weight, byGapsAlone[0].weight);
    const std::vector<Placement> placements = placementsOf(chains, writtenAt);
    ASSERT_TRUE(lightestIsChosen(placements));
    ASSERT_EQ(placements[0].lightest, (Chain{kOpened, kOpened + 1}));

    TemporaryDirectory directory;
    testing::writeRecord(directory, record.record(), writtenAt);
    const ProgramRun runs = testing::runTally(directory, {"--runs", "--utc"}, {testing::kUtcZone});
    EXPECT_EQ(runs.exitStatus, 0) << runs.standardError;
    EXPECT_NE(
        runs.standardOutput.find(asBytes(u8"          時刻：") + testing::shownInUtc(kOpened) +
                                 asBytes(u8" ～ ") + testing::shownInUtc(kOpened + 1) + "\n"),
        std::string::npos)
        << runs.standardOutput;
}

// The days of January 2000, from the start of the default range under TZ=UTC0.
constexpr std::uint32_t day(std::uint32_t number) {
    return kY2k + kDay * number;
}

TEST(TallyAudit, SinceAndUntilChooseTheRunsThatLieWhollyBetweenThemAndMarkTheRest) {
    // --since 2000-01-03T00:00Z --until 2000-01-03Z: the third of January, whole.
    const std::uint32_t since = day(2);
    const std::uint32_t until = day(3) - 1;
    std::mt19937 random(11);
    DatedRecord record;
    // 1: before, a card changed; 2: across --since; 3: inside; 4: one pack of pack 2, whose
    // placements lie on both sides of --until; 5: after; 6: after, a card changed.
    record.startRun();
    record.openAtPlayersPace(random, {3, 4, 3, 4}, day(1) + 43'200, 150);
    changeACard(record, record.runs()[0][1]);
    record.startRun();
    for (const auto& [pack, second] :
         {std::pair{3, since - 250}, {4, since - 120}, {3, since + 30}, {4, since + 170}}) {
        record.open(pack, second);
    }
    record.startRun();
    record.openAtPlayersPace(random, {4, 3, 4, 3}, day(2) + 36'000);
    record.startRun();
    record.open(2, day(2) + 72'000);
    record.startRun();
    record.openAtPlayersPace(random, {3, 4, 3, 4}, day(3) + 50'400);
    record.startRun();
    record.openAtPlayersPace(random, {4, 3, 4, 3}, day(4) + 43'200, 150);
    changeACard(record, record.runs()[5][2]);
    const std::uint32_t writtenAt = day(5);

    std::vector<Placement> dated(6);
    for (const std::size_t run : {1, 2, 4}) {
        const std::vector<Placement> found =
            placementsOf(chainsOf(matchesOf(record, run), kY2k, writtenAt + kWriteLeeway));
        ASSERT_EQ(found.size(), 1u) << "run " << run + 1;
        ASSERT_EQ(found[0].lightest, secondsOf(record.runs()[run]));
        dated[run] = found[0];
    }
    for (const auto& [run, pack] : {std::pair<std::size_t, std::size_t>{0, 1}, {5, 2}}) {
        const std::vector<OpenedPack>& packs = record.runs()[run];
        ASSERT_EQ(
            secondsDrawing(PackMatch(record.fixture(), packs[pack].menuNumber, packs[pack].lines),
                           packs[pack - 1].second + 1, packs[pack + 1].second - 1),
            Chain{});
    }
    const std::vector<Placement> straddling = placementsOf(chainsOf(
        matchesOf(record, 3), dated[2].lightest.back() + 1, dated[4].lightest.front() - 1));
    ASSERT_TRUE(std::any_of(straddling.begin(), straddling.end(),
                            [&](const Placement& placement) { return placement.last <= until; }));
    ASSERT_TRUE(std::any_of(straddling.begin(), straddling.end(),
                            [&](const Placement& placement) { return placement.first > until; }));

    const ShownAudit audit = auditOf(
        record, writtenAt, {"--utc", "--since", "2000-01-03T00:00Z", "--until", "2000-01-03Z"});
    EXPECT_EQ(audit.exitStatus, 0) << audit.output;
    std::vector<std::uint64_t> listed;
    for (const ShownRun& run : audit.runs) {
        listed.push_back(run.number);
    }
    // A run not explained has no span to choose it by: it is listed, marked, and not judged.
    EXPECT_EQ(listed, (std::vector<std::uint64_t>{1, 2, 3, 4, 6})) << audit.output;
    expectDatedAt(audit.run(3), dated[2]);
    const std::string undecided = asBytes(u8"（範囲の内外が決まりません）");
    for (const std::uint64_t run : {1, 2, 4, 6}) {
        ASSERT_NE(audit.run(run), nullptr);
        EXPECT_NE(audit.run(run)->block.find(undecided), std::string::npos)
            << audit.run(run)->block;
    }
    EXPECT_EQ(audit.run(3)->block.find(undecided), std::string::npos);
    EXPECT_NE(audit.closing.find(asBytes(u8"範囲の内外が決まらない回：4回")), std::string::npos)
        << audit.closing;
    EXPECT_TRUE(audit.shows(kPassed)) << audit.output;
}

// What the plain model expects of a run of a small record: searched over the whole range, each run
// between the nearest runs before and after it that the model dates.
struct Modelled {
    bool hasPacks = false;
    std::vector<Placement> placements;
    bool dated = false;
};

std::vector<Modelled> modelOf(const DatedRecord& record, std::uint32_t writtenAt) {
    const std::size_t runs = record.runs().size();
    std::size_t lastWithPacks = runs;
    for (std::size_t run = 0; run < runs; ++run) {
        lastWithPacks = record.runs()[run].empty() ? lastWithPacks : run;
    }
    std::vector<Modelled> model(runs);
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t run = 0; run < runs; ++run) {
            if (record.runs()[run].empty()) {
                continue;
            }
            std::uint32_t first = kY2k;
            std::uint32_t last = writtenAt + kWriteLeeway;
            for (std::size_t other = 0; other < runs; ++other) {
                if (model[other].dated && other < run) {
                    first = model[other].placements[0].lightest.back() + 1;
                }
                if (model[other].dated && other > run) {
                    last = std::min(last, model[other].placements[0].lightest.front() - 1);
                }
            }
            Modelled modelled;
            modelled.hasPacks = true;
            modelled.placements =
                placementsOf(chainsOf(matchesOf(record, run), first, last),
                             run == lastWithPacks ? std::optional(writtenAt) : std::nullopt);
            modelled.dated = lightestIsChosen(modelled.placements);
            changed = changed || modelled.dated != model[run].dated;
            model[run] = std::move(modelled);
        }
    }
    return model;
}

// A run with too few packs, shown as the model has it: the count (or no more than it where the
// program did not search the whole window), and the lightest placements with their weights.
void expectUndetermined(const ShownRun& shown, const std::vector<Placement>& placements) {
    SCOPED_TRACE("run " + std::to_string(shown.number));
    ASSERT_EQ(shown.outcome, Outcome::TooFewPacks) << shown.block;
    if (shown.atLeast) {
        EXPECT_LE(shown.placements, placements.size()) << shown.block;
    } else {
        EXPECT_EQ(shown.placements, placements.size()) << shown.block;
    }
    EXPECT_EQ(shown.candidates.size(), std::min<std::size_t>(shown.placements, 5)) << shown.block;
    EXPECT_EQ(shown.moreCandidates, shown.placements - shown.candidates.size()) << shown.block;
    double heaviestShown = 0;
    for (const ShownCandidate& candidate : shown.candidates) {
        const auto placement =
            std::find_if(placements.begin(), placements.end(), [&](const Placement& placement) {
                return placement.first == candidate.first && placement.last == candidate.last;
            });
        ASSERT_NE(placement, placements.end()) << shown.block;
        EXPECT_NEAR(candidate.weight, placement->weight, 0.051) << shown.block;
        EXPECT_GE(candidate.weight, heaviestShown) << shown.block;
        heaviestShown = candidate.weight;
    }
    // Where the window was searched whole, none left out is lighter than one shown.
    for (const Placement& placement : shown.atLeast ? std::vector<Placement>{} : placements) {
        const bool listed = std::any_of(
            shown.candidates.begin(), shown.candidates.end(),
            [&](const ShownCandidate& candidate) { return placement.first == candidate.first; });
        if (!listed && shown.candidates.size() == 5) {
            EXPECT_GE(placement.weight, heaviestShown - 0.051) << shown.block;
        }
    }
}

TEST(TallyAudit, SmallRecordsOfOnePackRunsAreShownAsThePlainModelHasThem) {
    struct Small {
        const char* name;
        // Each run: nothing, or one pack and the time it was opened at.
        std::vector<std::optional<std::pair<int, std::uint32_t>>> runs;
    };
    // Lone packs of the test pack, whose 12.8 million outcomes the range repeats by chance only
    // once in some forty, and between them lone packs of the others.
    const Small smalls[] = {
        {"one pack a run",
         {std::nullopt,
          {{1, day(0) + 25'200}},
          {{2, day(0) + 68'400}},
          {{1, day(1) + 21'600}},
          {{3, day(1) + 54'000}},
          {{1, day(2) + 7'200}},
          std::nullopt,
          {{4, day(2) + 43'200}},
          {{1, day(2) + 79'200}},
          {{2, day(3) + 32'400}}}},
        {"no packs at all", {std::nullopt, std::nullopt, std::nullopt}},
    };
    const std::uint32_t writtenAt = day(4);
    for (const Small& small : smalls) {
        SCOPED_TRACE(small.name);
        DatedRecord record;
        for (const auto& run : small.runs) {
            record.startRun();
            if (run) {
                record.open(run->first, run->second);
            }
        }
        const std::vector<Modelled> model = modelOf(record, writtenAt);
        for (std::size_t run = 0; run < model.size(); ++run) {
            if (record.runs()[run].empty() || record.runs()[run][0].menuNumber != 1) {
                continue;
            }
            // The test pack is where it was opened, by the model as well.
            ASSERT_TRUE(model[run].dated) << "run " << run + 1;
            ASSERT_EQ(model[run].placements[0].lightest, secondsOf(record.runs()[run]));
        }

        const ShownAudit audit = auditOf(record, writtenAt, {"--utc"});
        EXPECT_EQ(audit.exitStatus, 0) << audit.output;
        ASSERT_EQ(audit.runs.size(), model.size()) << audit.output;
        std::size_t dated = 0;
        std::size_t withPacks = 0;
        for (std::size_t run = 0; run < model.size(); ++run) {
            const ShownRun& shown = audit.runs[run];
            if (!model[run].hasPacks) {
                EXPECT_EQ(shown.outcome, Outcome::NoPacks) << shown.block;
                continue;
            }
            ++withPacks;
            if (model[run].dated) {
                ++dated;
                expectDatedAt(&shown, model[run].placements[0]);
            } else {
                expectUndetermined(shown, model[run].placements);
            }
        }
        EXPECT_NE(audit.closing.find(asBytes(u8"時刻が決まった回：") + std::to_string(dated) +
                                     asBytes(u8"回（パックのある回は") + std::to_string(withPacks) +
                                     asBytes(u8"回）")),
                  std::string::npos)
            << audit.closing;
        EXPECT_TRUE(audit.shows(kPassed)) << audit.output;
    }
}

// In one window, a second after the run before at least.
const std::uint32_t kWindowStart = day(1) + 36'000;
const std::string kTwoWindowsRemark = asBytes(
    u8"  同じ秒に開封したパックがあります：カルネモを二つ同時に開いていたようです"
    u8"（書き換えではありません）\n");

TEST(TallyAudit, APackCopiedRightAfterItselfIsNamed) {
    const std::uint32_t start = kWindowStart;
    DatedRecord record;
    record.startRun();
    for (const auto& [pack, gap] : {std::pair{3, 0}, {4, 50}, {3, 120}, {4, 170}}) {
        record.open(pack, start + gap);
    }
    std::vector<OpenedPack>& packs = record.runs()[0];
    const OpenedPack copied = packs[1];
    packs.insert(packs.begin() + 2, copied);
    // Its lines fit its own second only, between the packs either side of the two.
    ASSERT_EQ(secondsDrawing(matchesOf(record, 0)[1], start + 1, start + 119), Chain{start + 50});

    const ShownAudit audit = auditOf(record, day(3), {"--utc"});
    EXPECT_EQ(audit.exitStatus, 1) << audit.output;
    ASSERT_EQ(audit.runs.size(), 1u) << audit.output;
    const ShownRun& run = audit.runs[0];
    EXPECT_EQ(run.outcome, Outcome::NotExplained) << run.block;
    ASSERT_EQ(run.unexplainedLines.size(), 1u) << run.block;
    EXPECT_TRUE(run.unexplainedLines[0] == record.firstLineOf(0, 1) ||
                run.unexplainedLines[0] == record.firstLineOf(0, 2))
        << run.block;
    EXPECT_EQ(run.block.find(kTwoWindowsRemark), std::string::npos) << run.block;
}

TEST(TallyAudit, TwoWindowsOpenAtOnceAreExplainedWithARemark) {
    const std::uint32_t start = kWindowStart;
    const std::uint32_t writtenAt = day(3);
    // Window A opens two packs; window B starts, and the two open packs by turns, one of each in
    // the same second; A is ended while B goes on.
    DatedRecord record;
    record.startRun();
    record.open(3, start);
    record.open(4, start + 40);
    record.startRun();
    record.open(3, start + 90);
    record.open(4, start + 90);
    record.open(4, start + 150);
    record.open(3, start + 200);
    record.endRun();
    record.open(4, start + 260);
    record.endRun();
    const std::vector<PackMatch> shared = matchesOf(record, 1);
    // No chain of one window fits them, one of two windows does.
    ASSERT_EQ(chainsOf(shared, kY2k, writtenAt + kWriteLeeway), std::vector<Chain>{});
    const std::vector<Placement> placements = placementsOf(
        chainsOf(shared, start + 41, writtenAt + kWriteLeeway, ChainRules{3600, 0}), writtenAt);
    ASSERT_TRUE(lightestIsChosen(placements));
    ASSERT_EQ(placements[0].lightest, secondsOf(record.runs()[1]));
    const std::vector<Placement> first =
        placementsOf(chainsOf(matchesOf(record, 0), kY2k, writtenAt + kWriteLeeway));
    ASSERT_EQ(first.size(), 1u);

    const ShownAudit audit = auditOf(record, writtenAt, {"--utc"});
    EXPECT_EQ(audit.exitStatus, 0) << audit.output;
    ASSERT_EQ(audit.runs.size(), 2u) << audit.output;
    expectDatedAt(audit.run(1), first[0]);
    expectDatedAt(audit.run(2), placements[0]);
    EXPECT_EQ(audit.runs[0].block.find(kTwoWindowsRemark), std::string::npos)
        << audit.runs[0].block;
    EXPECT_NE(audit.runs[1].block.find(kTwoWindowsRemark), std::string::npos)
        << audit.runs[1].block;
    EXPECT_TRUE(audit.shows(kPassed)) << audit.output;
}

TEST(TallyAudit, ALineKarunemoNeverWritesFailsTheAuditByItsNumber) {
    const std::string_view memo = text::cp932<u8"ここは手で書いたメモ">;
    struct Written {
        const char* where;
        // How many packs of the run are opened before the line; none: before the first run.
        std::optional<std::size_t> afterPacks;
    };
    const Written written[] = {{"inside a run", 2}, {"before the first start marker", {}}};
    for (const Written& line : written) {
        SCOPED_TRACE(line.where);
        DatedRecord record;
        if (!line.afterPacks) {
            record.writeLine(memo);
        }
        record.startRun();
        std::uint32_t second = day(1) + 36'000;
        for (std::size_t pack = 0; pack < 4; ++pack, second += 75) {
            if (line.afterPacks == pack) {
                record.writeLine(memo);
            }
            record.open(pack % 2 == 0 ? 3 : 4, second);
        }
        const ShownAudit audit = auditOf(record, day(3), {"--utc"});
        EXPECT_EQ(audit.exitStatus, 1) << audit.output;
        EXPECT_NE(audit.closing.find(asBytes(u8"判定：カルネモが書かない行が1行あります（行 ") +
                                     std::to_string(record.lineWritten(0)) + asBytes(u8"）。")),
                  std::string::npos)
            << audit.output;
    }
}

TEST(TallyAudit, ARunMovedTwoDaysIsOutOfOrderAndARunTooShortKeepsBetweenItsNeighbours) {
    std::mt19937 random(13);
    DatedRecord record;
    // The second run was opened on the fourth day and put back between the first and the third.
    const std::vector<std::pair<std::vector<int>, std::uint32_t>> runs = {
        {{3, 4, 3, 4}, day(1) + 43'200}, {{1, 4, 3, 4}, day(4) + 43'200},
        {{4, 3, 4, 3}, day(3) + 43'200}, {{3, 4, 4, 3}, day(3) + 64'800},
        {{4, 3, 3, 4}, day(5) + 43'200}, {{2}, day(6) + 3'600},
        {{3, 4, 3, 4}, day(7) + 43'200},
    };
    for (const auto& [packs, second] : runs) {
        record.startRun();
        record.openAtPlayersPace(random, packs, second);
    }
    const std::uint32_t writtenAt = day(8);
    std::vector<Placement> alone(runs.size());
    for (std::size_t run = 0; run < runs.size(); ++run) {
        if (run == 5) {
            continue;
        }
        const std::vector<Placement> found =
            placementsOf(chainsOf(matchesOf(record, run), kY2k, writtenAt + kWriteLeeway));
        ASSERT_EQ(found.size(), 1u) << "run " << run + 1;
        ASSERT_EQ(found[0].lightest, secondsOf(record.runs()[run]));
        alone[run] = found[0];
    }
    const std::vector<Placement> between = placementsOf(chainsOf(
        matchesOf(record, 5), alone[4].lightest.back() + 1, alone[6].lightest.front() - 1));
    ASSERT_FALSE(lightestIsChosen(between));

    const ShownAudit audit = auditOf(record, writtenAt, {"--utc"});
    EXPECT_EQ(audit.exitStatus, 1) << audit.output;
    ASSERT_EQ(audit.runs.size(), runs.size()) << audit.output;
    for (const std::size_t run : {0, 2, 3, 4, 6}) {
        expectDatedAt(audit.run(run + 1), alone[run]);
    }
    // Shown at the seconds where it fits alone.
    const ShownRun& moved = audit.runs[1];
    EXPECT_EQ(moved.outcome, Outcome::OutOfOrder) << moved.block;
    ASSERT_EQ(moved.packs.size(), 4u) << moved.block;
    for (std::size_t pack = 0; pack < 4; ++pack) {
        EXPECT_EQ(moved.packs[pack].second, alone[1].lightest[pack]) << moved.block;
    }
    expectUndetermined(audit.runs[5], between);
    EXPECT_NE(audit.closing.find(asBytes(u8"判定：前後の回と時刻の順が合わない回が1回あります。")),
              std::string::npos)
        << audit.closing;
}

TEST(TallyAudit, TheOutcomeIsTheSameOnOneCoreAsOnAll) {
    // The program takes as many threads as the machine has cores whatever it is allowed to run
    // on; on one core they take turns in another order.
    const std::filesystem::path taskset = "/usr/bin/taskset";
    if (!std::filesystem::exists(taskset)) {
        GTEST_SKIP() << "no taskset";
    }
    // Runs out of their days' order, one with a pack at random, and lone packs between them: every
    // outcome but a run without packs, for the passes to tell each other about.
    std::mt19937 random(17);
    DatedRecord record;
    for (std::size_t run = 0; run < kMixedRuns.size(); ++run) {
        record.startRun();
        record.openAtPlayersPace(random, kMixedRuns[run],
                                 kBase + kDay * static_cast<std::uint32_t>((run * 3) % 4));
        if (run == 3) {
            drawAtRandom(record, record.runs().back()[2], random);
        }
        record.startRun();
        record.open(2, kBase + kDay * static_cast<std::uint32_t>(run) + 50'000);
    }
    TemporaryDirectory directory;
    testing::writeRecord(directory, record.record(), kBase + kDay * 4);
    const ProgramRun all = testing::runTally(directory, {"--audit", "--utc"}, {testing::kUtcZone});
    const ProgramRun one = testing::runTally(directory, {"--audit", "--utc"}, {testing::kUtcZone},
                                             "", {taskset.string(), "-c", "0"});
    EXPECT_EQ(one.exitStatus, all.exitStatus) << one.standardError;
    EXPECT_EQ(one.standardOutput, all.standardOutput);
}

// A record at a range's, a gap limit's or a pack's edge, the options it is audited with, and what
// the audit must say of it; the oracle places each run alone.
struct Edge {
    const char* name;
    // Each run: its packs and the seconds they were opened at.
    std::vector<std::vector<std::pair<int, std::uint32_t>>> runs;
    std::uint32_t writtenAt = day(3);
    std::uint32_t maxGap = 3600;
    std::vector<std::string> arguments = {};
    std::vector<std::string> environment = {testing::kUtcZone};
    // How many lines the record's last pack keeps.
    std::size_t lastPackLines = 5;
    // The placements the oracle finds for the first run, at least.
    std::size_t placements = 0;
    Outcome outcome = Outcome::Dated;
    // What the audit shows besides.
    std::vector<std::u8string> shown = {};
    std::function<void(const ShownAudit&)> alsoCheck = {};
};

void expectAuditAtTheEdge(const Edge& edge) {
    SCOPED_TRACE(edge.name);
    DatedRecord record;
    for (const auto& run : edge.runs) {
        record.startRun();
        for (const auto& [pack, second] : run) {
            record.open(pack, second);
        }
    }
    record.runs().back().back().lines.resize(edge.lastPackLines);
    // Over the widest range of any row's zone.
    const ChainRules rules{edge.maxGap, 1};
    std::vector<std::vector<Placement>> placements;
    for (std::size_t run = 0; run < edge.runs.size(); ++run) {
        placements.push_back(placementsOf(
            chainsOf(matchesOf(record, run), kY2k - 9 * 3600, edge.writtenAt + kWriteLeeway, rules),
            run + 1 == edge.runs.size() ? std::optional(edge.writtenAt) : std::nullopt));
    }
    ASSERT_GE(placements[0].size(), edge.placements);

    std::vector<std::string> arguments = edge.arguments;
    arguments.insert(arguments.begin(), "--utc");
    if (edge.maxGap != 3600) {
        arguments.insert(arguments.end(), {"--max-gap", std::to_string(edge.maxGap)});
    }
    const ShownAudit audit = auditOf(record, edge.writtenAt, arguments, edge.environment);
    ASSERT_EQ(audit.runs.size(), edge.runs.size()) << audit.output;
    switch (edge.outcome) {
        case Outcome::Dated:
            EXPECT_EQ(audit.exitStatus, 0) << audit.output;
            for (std::size_t run = 0; run < edge.runs.size(); ++run) {
                ASSERT_TRUE(lightestIsChosen(placements[run]));
                expectDatedAt(&audit.runs[run], placements[run][0]);
            }
            break;
        case Outcome::NotExplained:
            ASSERT_TRUE(placements[0].empty());
            EXPECT_EQ(audit.exitStatus, 1) << audit.output;
            EXPECT_EQ(audit.runs[0].outcome, Outcome::NotExplained) << audit.output;
            break;
        default:
            for (const std::vector<Placement>& alone : placements) {
                ASSERT_TRUE(lightestIsChosen(alone));
            }
            EXPECT_EQ(audit.exitStatus, 1) << audit.output;
            // Either run can be the one out of place.
            EXPECT_TRUE(std::any_of(audit.runs.begin(), audit.runs.end(), [](const ShownRun& run) {
                return run.outcome == Outcome::OutOfOrder;
            })) << audit.output;
            break;
    }
    for (const std::u8string& text : edge.shown) {
        EXPECT_TRUE(audit.shows(text)) << audit.output;
    }
    if (edge.alsoCheck) {
        edge.alsoCheck(audit);
    }
}

const std::uint32_t kAt = day(1) + 18'000;
const std::vector<std::pair<int, std::uint32_t>> kFourPacks = {
    {3, kAt}, {4, kAt + 47}, {3, kAt + 130}, {4, kAt + 205}};

TEST(TallyAudit, TheDatingHoldsAtItsEdges) {
    // A pack 4 that shows 精神操作 as entry 7 of its last slot, not as entry 3.
    std::uint32_t mindControl = kAt;
    for (testing::PackFixture fixture;; ++mindControl) {
        std::vector<testing::PackFixture::Entry> drawn;
        fixture.drawnLines(4, mindControl, &drawn);
        if (drawn[4][2] == 7) {
            break;
        }
    }
    // Two packs of pack 4 a second apart that some other chain fits too in the ten days.
    constexpr std::uint32_t kPair = 946'857'608;
    const auto strengthAtMostAll = [](const ShownAudit& audit) {
        ASSERT_EQ(audit.runs.size(), 1u);
        ASSERT_TRUE(audit.runs[0].strengthPercent.has_value()) << audit.runs[0].block;
        EXPECT_LE(*audit.runs[0].strengthPercent, 100.0) << audit.runs[0].block;
    };
    const Edge edges[] = {
        {.name = "--since and --until on its first and last packs' seconds",
         .runs = {kFourPacks},
         .arguments = {"--since", isoInUtc(kAt), "--until", isoInUtc(kAt + 205)},
         .alsoCheck =
             [](const ShownAudit& audit) {
                 EXPECT_EQ(audit.output.find(asBytes(u8"範囲の内外が決まりません")),
                           std::string::npos);
             }},
        {.name = "精神操作 drawn as entry 7",
         .runs = {{{3, mindControl - 60}, {4, mindControl}, {3, mindControl + 45}}}},
        {.name = "a record that ends four lines into a pack",
         .runs = {kFourPacks},
         .writtenAt = kAt + 206,
         .lastPackLines = 4},
        {.name = "packs --max-gap apart", .runs = {{{3, kAt}, {4, kAt + 3600}, {3, kAt + 7200}}}},
        {.name = "packs 120 s apart, --max-gap 100",
         .runs = {{{3, kAt}, {4, kAt + 120}, {3, kAt + 240}}},
         .maxGap = 100,
         .outcome = Outcome::NotExplained},
        {.name = "packs 120 s apart, --max-gap 120",
         .runs = {{{3, kAt}, {4, kAt + 120}, {3, kAt + 240}}},
         .maxGap = 120},
        {.name = "a pack 2 first, --max-gap 86400",
         .runs = {{{2, kAt}, {1, kAt + 60}, {3, kAt + 150}}},
         .maxGap = 86'400,
         .alsoCheck = strengthAtMostAll},
        {.name = "two packs of pack 4 a second apart in ten days",
         .runs = {{{4, kPair}, {4, kPair + 1}}},
         .writtenAt = day(10),
         .placements = 2},
        {.name = "--utc in Tokyo",
         .runs = {kFourPacks},
         .environment = {testing::kTokyoZone},
         .shown = {u8"時刻の範囲：1999-12-31 15:00:00 +00:00 ～ "},
         .alsoCheck =
             [](const ShownAudit& audit) {
                 EXPECT_EQ(audit.output.find("+09:00"), std::string::npos) << audit.output;
             }},
        {.name = "two runs swapped",
         .runs =
             {{{3, kAt + kDay}, {4, kAt + kDay + 65}, {3, kAt + kDay + 140}, {4, kAt + kDay + 230}},
              kFourPacks},
         .outcome = Outcome::OutOfOrder},
    };
    for (const Edge& edge : edges) {
        expectAuditAtTheEdge(edge);
    }
}

TEST(TallyAudit, TheGapLimitIsShownToTheSecondAndALongerOneIsSuggested) {
    const std::u8string limit = u8"（一回の中のパックの間は最大 ";
    const std::vector<std::pair<int, std::uint32_t>> anHourApart = {
        {3, kAt}, {4, kAt + 3600}, {3, kAt + 7200}};
    const Edge edges[] = {
        {.name = "the default", .runs = {anHourApart}, .shown = {limit + u8"1時間00分00秒）"}},
        {.name = "3601 seconds",
         .runs = {anHourApart},
         .maxGap = 3601,
         .shown = {limit + u8"1時間00分01秒）"}},
        {.name = "packs 120 s apart, --max-gap 100",
         .runs = {{{3, kAt}, {4, kAt + 120}, {3, kAt + 240}}},
         .maxGap = 100,
         .outcome = Outcome::NotExplained,
         .shown = {u8"  （--max-gap 120 なら合います）"}},
    };
    for (const Edge& edge : edges) {
        expectAuditAtTheEdge(edge);
    }
}

// A copy written later, a backup restored, or an --until past the record: the file's time moves far
// from the last pack, and nothing else changes but the last run's weight.
TEST(TallyAudit, ALateFileTimeOrAnUntilPastTheRecordChangesNoRunButTheLast) {
    std::mt19937 random(21);
    std::uniform_int_distribution<int> menuNumbers(1, 4);
    std::uniform_int_distribution<int> lengths(1, 8);
    std::uniform_int_distribution<std::uint32_t> between(600, 2 * kDay);
    DatedRecord record;
    std::uint32_t second = kBase - 60 * kDay;
    for (int run = 0; run < 40; ++run) {
        record.startRun();
        std::vector<int> packs(static_cast<std::size_t>(lengths(random)));
        for (int& pack : packs) {
            pack = menuNumbers(random);
        }
        second = record.openAtPlayersPace(random, packs, second) + between(random);
        record.endRun();
    }
    const std::uint32_t lastPack = record.runs().back().back().second;
    const ShownAudit written = auditOf(record, lastPack + 30, {"--utc"});
    const ShownAudit late = auditOf(record, lastPack + 365 * kDay, {"--utc"});
    const ShownAudit until = auditOf(record, lastPack + 30, {"--utc", "--until", "2027-12-31Z"});
    EXPECT_EQ(written.exitStatus, 0) << written.output;
    for (const ShownAudit* other : {&late, &until}) {
        EXPECT_EQ(other->exitStatus, 0) << other->output;
        ASSERT_EQ(other->runs.size(), written.runs.size());
        for (std::size_t run = 0; run + 1 < written.runs.size(); ++run) {
            EXPECT_EQ(other->runs[run].block, written.runs[run].block);
        }
        const std::optional<Outcome> last = other->runs.back().outcome;
        EXPECT_TRUE(last == Outcome::Dated || last == Outcome::TooFewPacks)
            << other->runs.back().block;
    }
    EXPECT_EQ(until.runs.back().block, written.runs.back().block);
}

}  // namespace
}  // namespace karunemo::tally
