// Reading a record as events: runs, packs framed five lines at a time, lines credited to cards.
#include "tally/record/pack_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tally/record_fixture.h"

namespace karunemo::tally {
namespace {

using testing::kEnd;
using testing::kFixtureLines;
using testing::kStart;
using testing::piecesOf;
using testing::recordOf;
using text::cp932;

// The sink looks up indexes that the reader hands out, so both must use this same vocabulary.
const RecordVocabulary& vocabulary() {
    return RecordVocabulary::ofCatalogue();
}

std::string cutName(PackCut cut) {
    switch (cut) {
        case PackCut::None:
            return "whole";
        case PackCut::StartMarker:
            return "cut by a start";
        case PackCut::EndMarker:
            return "cut by an end";
        case PackCut::EndOfRecord:
            return "cut by the record's end";
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, which
    // lets a compiler warn when an enumerator is added without a name here.
    return "?";
}

// Each event as a line of text, so that a whole reading is one list to compare.
struct RecordingSink {
    // Holds the events in the order of the calls, which is part of what the tests compare.
    std::vector<std::string> events;
    std::vector<PackRead> packs;
    std::vector<ResultLineRead> results;

    void onRunStart(const RunStart& start) {
        events.push_back("run " + std::to_string(start.run) + " starts at " +
                         std::to_string(start.line));
    }
    void onEndMarker(const EndMarkerRead& marker) {
        events.push_back("end marker of run " + std::to_string(marker.run) + " at " +
                         std::to_string(marker.line));
    }
    // Kept out of the events, which would otherwise gain an entry for each credited line, five for
    // every whole pack.
    void onResultLine(const ResultLineRead& read) { results.push_back(read); }
    void onPackRead(const PackRead& read) {
        packs.push_back(read);
        // The pack in a read is an index into the vocabulary's packs, not the number printed:
        // index 3 comes out as "pack 4".
        events.push_back("pack " + std::to_string(vocabulary().packs()[read.pack]->menuNumber) +
                         " of run " + std::to_string(read.run) + " from " +
                         std::to_string(read.firstLine) + ", " + std::to_string(read.lineCount) +
                         " lines, " + cutName(read.cut));
    }
    void onUnknownLine(const UnknownLineRead& unknown) {
        events.push_back("unknown line " + std::to_string(unknown.line.number) + " in run " +
                         std::to_string(unknown.run));
    }
    void onRunEnd(const RunEnd& end) {
        // Each flag adds its own words, so a run that ended with its marker and nothing unusual
        // reads just "run 1 ends", and a flag set by mistake shows up as a differing text.
        std::string event = "run " + std::to_string(end.run) + " ends";
        event += end.endMarkerRead ? "" : " without its end marker";
        event += end.endedOpen ? ", open" : "";
        event += end.writtenAlongside ? ", written alongside" : "";
        event += end.endsRunBefore ? ", ending the run before" : "";
        events.push_back(event);
    }
};

// Pieces of 7 bytes make lines and markers straddle the pieces. The empty return value is checked
// here, so the tests need to compare only what the sink holds.
RecordingSink read(const std::string& record) {
    RecordingSink sink;
    EXPECT_EQ(readRecord(piecesOf(record, 7), vocabulary(), sink), "");
    return sink;
}

TEST(PackReader, FramesEachRunsPacksFiveLinesAtATime) {
    const RecordingSink sink = read(recordOf(kFixtureLines));
    EXPECT_EQ(sink.events, (std::vector<std::string>{
                               "run 1 starts at 2",
                               "pack 2 of run 1 from 3, 5 lines, whole",
                               "pack 2 of run 1 from 8, 5 lines, whole",
                               "pack 3 of run 1 from 13, 5 lines, whole",
                               "end marker of run 1 at 19",
                               "run 1 ends",
                               "run 2 starts at 21",
                               "pack 4 of run 2 from 22, 5 lines, whole",
                               "pack 4 of run 2 from 27, 5 lines, whole",
                               "pack 1 of run 2 from 32, 5 lines, whole",
                               "run 2 ends without its end marker",
                           }));
    // Six whole packs of five lines each.
    EXPECT_EQ(sink.results.size(), 30u);
}

TEST(PackReader, APackCutShortSaysWhyAndAnUnknownLineDoesNotBreakOne) {
    const std::string_view aus = cp932<u8"地霊使いアウス">;
    const std::string_view possessed = cp932<u8"憑依装着－アウス">;
    const RecordingSink sink = read(recordOf({cp932<u8"前の行">,
                                              aus,
                                              "",
                                              kStart,
                                              aus,
                                              possessed,
                                              "",
                                              kEnd,
                                              "",
                                              kStart,
                                              aus,
                                              "x",
                                              possessed,
                                              cp932<u8"荒ぶるアウス">,
                                              cp932<u8"地霊術－「鉄」">,
                                              cp932<u8"デーモン・ビーバー">,
                                              aus,
                                              "",
                                              kStart,
                                              aus}));
    EXPECT_EQ(sink.events, (std::vector<std::string>{
                               "unknown line 1 in run 0",
                               "pack 2 of run 0 from 2, 1 lines, cut by a start",
                               "run 1 starts at 4",
                               "pack 2 of run 1 from 5, 2 lines, cut by an end",
                               "end marker of run 1 at 8",
                               "run 1 ends",
                               "run 2 starts at 10",
                               "unknown line 12 in run 2",
                               "pack 2 of run 2 from 11, 5 lines, whole",
                               "pack 2 of run 2 from 17, 1 lines, cut by a start",
                               "run 2 ends without its end marker, open",
                               "run 3 starts at 19",
                               "pack 2 of run 3 from 20, 1 lines, cut by the record's end",
                               "run 3 ends without its end marker",
                           }));
}

// Two windows at once: the first window's end marker stands among the lines of the run that the
// second started, followed by the second window's lines, and the second window was closed.
TEST(PackReader, AnEndMarkerThatTheRunCannotOwnEndsTheRunBeforeWhenThatEndedOpen) {
    // The lines fall so: starts at 2 and 4, a pack at 5 to 9, the end marker at 11 and another
    // pack at 12 to 16.
    std::vector<std::string_view> lines = {"", kStart, "", kStart};
    lines.insert(lines.end(), testing::kPack2Lines.begin(), testing::kPack2Lines.end());
    lines.insert(lines.end(), {"", kEnd});
    lines.insert(lines.end(), testing::kPack2Lines.begin(), testing::kPack2Lines.end());
    const RecordingSink sink = read(recordOf(lines));
    EXPECT_EQ(sink.events, (std::vector<std::string>{
                               "run 1 starts at 2",
                               "run 1 ends without its end marker, open",
                               "run 2 starts at 4",
                               "pack 2 of run 2 from 5, 5 lines, whole",
                               "end marker of run 2 at 11",
                               "pack 2 of run 2 from 12, 5 lines, whole",
                               "run 2 ends without its end marker, written alongside, ending the "
                               "run before",
                           }));
}

// Each line of a pack read holds the card it was credited to and, through it, every card it can
// be: クリッター is a card of pack 3 and of pack 4, 精神操作 one card of two entries.
TEST(PackReader, EachLineOfAPackKnowsTheCardsItCanBe) {
    const RecordingSink sink = read(recordOf(kFixtureLines));
    // Stops the test here if packs are missing, since the next line indexes the fourth, which is
    // the first pack of run 2.
    ASSERT_EQ(sink.packs.size(), 6u);
    const PackRead& pack4 = sink.packs[3];
    ASSERT_EQ(pack4.readLines().size(), 5u);
    for (std::size_t slot = 0; slot < packs::kSlotsPerPack; ++slot) {
        const PackLine& line = pack4.lines[slot];
        EXPECT_EQ(line.number, 22 + slot);
        // Index 3 is the pack with menu number 4.
        EXPECT_EQ(vocabulary().cards()[line.card].pack, 3u);
        EXPECT_EQ(vocabulary().cards()[line.card].slot, slot);
    }
    // The fourth line was credited to the card of pack 4, the pack being read, yet the name leads
    // to the cards of both packs, the one of pack 3 (index 2) first.
    const std::span<const std::size_t> critters = vocabulary().cardsOfSameName(pack4.lines[3].card);
    ASSERT_EQ(critters.size(), 2u);
    EXPECT_EQ(vocabulary().cards()[critters[0]].pack, 2u);
    EXPECT_EQ(vocabulary().cards()[critters[1]].pack, 3u);
    const Card& mindControl = vocabulary().cards()[pack4.lines[4].card];
    EXPECT_EQ(mindControl.name, cp932<u8"精神操作">);
    // Two entries of one slot with the same name make a single card that lists both, which is why
    // the search by name below finds one card and not two.
    EXPECT_EQ(mindControl.entries, (std::vector<int>{3, 7}));
    EXPECT_EQ(vocabulary().cardsOfSameName(pack4.lines[4].card).size(), 1u);
}

}  // namespace
}  // namespace karunemo::tally
