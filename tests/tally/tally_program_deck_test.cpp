// --deck run whole on the small fixture record: each kind of list, in each encoding, with what the
// program writes and its exit status written out; the list from standard input, with a run chosen,
// and as CSV.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/program_run.h"
#include "support/record_name.h"
#include "support/temporary_directory.h"
#include "tally/record_fixture.h"
#include "tally/tally_on_record.h"
#include "text/utf8_bytes.h"
#include "text/utf8_to_cp932.h"

namespace karunemo::tally {
namespace {

using testing::shownOnAPipe;
using testing::TemporaryDirectory;

// Each test writes a deck list beside the fixture record, runs the program on it, and compares
// what it writes and its exit status. The fixture writes the record and deck() writes the list and
// runs --deck on it, so most tests supply only the list and further options. The status is 0 when
// the pool covers the list, 1 when a card is short or in no pack, and 2 for a usage error or a
// list that cannot be read. Expected messages are UTF-8 literals passed through shownOnAPipe,
// while the CSV is compared as UTF-8 bytes.
constexpr std::u8string_view kCover = u8"記録：シールド開封結果.txt　全2回\n";

// The converter appends, so the result starts from an empty string. The UTF-16 cases are built
// from this result too.
std::string cp932Of(std::u8string_view utf8) {
    std::string cp932Text;
    text::appendCp932FromUtf8(utf8, cp932Text);
    return cp932Text;
}

// Copies the bytes without converting them, so that a char8_t literal can be written to a file or
// sent as standard input.
std::string utf8Of(std::u8string_view utf8) {
    return std::string(text::asBytes(utf8));
}

// GoogleTest builds a new fixture for each test, so a deck.txt or folder left by one test is not
// there for the next.
class TallyDeck : public ::testing::Test {
  protected:
    // The tests name no record on the command line: the program finds this one by itself, and the
    // name it reports is the one in kCover.
    TallyDeck() {
        testing::writeFile(directory_.path() / testing::kRecordName,
                           testing::recordOf(testing::kFixtureLines));
    }

    // Puts --deck first, so {"--run", "last"} becomes --deck deck.txt --run last. The bare file
    // name works because the program runs in directory_.
    testing::ProgramRun deck(const std::string& list, std::vector<std::string> arguments = {}) {
        testing::writeFile(directory_.path() / "deck.txt", list);
        arguments.insert(arguments.begin(), {"--deck", "deck.txt"});
        return testing::runTally(directory_, arguments);
    }

    TemporaryDirectory directory_;
};

// Every line form, full- and half-width names, "-" for "－", a name in another case.
constexpr std::u8string_view kEveryForm =
    u8"# 私のデッキ\r\n"
    u8"2 地霊使いアウス\r\n"
    u8"荒ぶるアウス ×2\r\n"
    u8"地霊術-「鉄」 2枚\r\n"
    u8"ｎｏ.39 希望皇ホープ\r\n"
    u8"1x 憑依装着－アウス\r\n"
    u8"デーモン・ビーバー *1\r\n"
    u8"ギゴバイト １\r\n"
    u8"1枚 ガンバラナイト\r\n"
    u8"\r\n"
    u8"波動共鳴 x1\r\n";
// Cards keep the order of the list but take the pool's spelling, so ｎｏ.39 comes back as Ｎｏ.３９. Its
// 39 belongs to the name, and a line without a count means one copy. Three cards at 2 and six at 1
// make the 12.
constexpr std::u8string_view kEveryFormFits =
    u8"足りるカード（9種類）\n"
    u8"  地霊使いアウス：デッキに2枚、プールに2枚\n"
    u8"  荒ぶるアウス：デッキに2枚、プールに2枚\n"
    u8"  地霊術－「鉄」：デッキに2枚、プールに2枚\n"
    u8"  Ｎｏ.３９ 希望皇ホープ：デッキに1枚、プールに1枚\n"
    u8"  憑依装着－アウス：デッキに1枚、プールに1枚\n"
    u8"  デーモン・ビーバー：デッキに1枚、プールに1枚\n"
    u8"  ギゴバイト：デッキに1枚、プールに1枚\n"
    u8"  ガンバラナイト：デッキに1枚、プールに1枚\n"
    u8"  波動共鳴：デッキに1枚、プールに1枚\n"
    u8"デッキの12枚はすべてプールにあります\n";

TEST_F(TallyDeck, EachListGivesItsVerdictAndExitStatus) {
    struct Case {
        const char* what;
        std::string list;
        // After the cover line; or, for a usage error, standard error's first line.
        std::u8string_view shown;
        // Also chooses the stream to check: with 2 the message is on standard error and standard
        // output must stay empty.
        int exitStatus;
    };
    const std::vector<Case> cases = {
        {"every form, UTF-8", utf8Of(kEveryForm), kEveryFormFits, 0},
        {"every form, UTF-8 with its mark", "\xEF\xBB\xBF" + utf8Of(kEveryForm), kEveryFormFits, 0},
        {"every form, code page 932", cp932Of(kEveryForm), kEveryFormFits, 0},
        {"every form, UTF-16", testing::utf16Of(cp932Of(kEveryForm), false), kEveryFormFits, 0},
        {"every form, UTF-16 big-endian", testing::utf16Of(cp932Of(kEveryForm), true),
         kEveryFormFits, 0},
        // The same card on two lines is summed; クリッター counts from packs 3 and 4.
        {"short", utf8Of(u8"死者蘇生\nクリッター ×2\n2 死者蘇生\n"),
         u8"足りないカード（1種類）\n"
         u8"  死者蘇生：デッキに3枚、プールに1枚\n"
         u8"足りるカード（1種類）\n"
         u8"  クリッター：デッキに2枚、プールに2枚\n"
         u8"デッキの5枚のうち、プールにないカードがあります\n",
         1},
        {"names no pack holds",
         utf8Of(u8"地霊使いアウズ\n憑依装着－アリア 2\nサイバー・ドラゴン\nまったく違う名前\n"),
         u8"どのパックにもない名前（3個）\n"
         u8"  地霊使いアウズ（1行目）　近い名前：地霊使いアウス\n"
         u8"  憑依装着－アリア（2行目）　近い名前：憑依装着－エリア、憑依装着－アウス\n"
         u8"  まったく違う名前（4行目）\n"
         u8"足りるカード（1種類）\n"
         u8"  サイバー・ドラゴン：デッキに1枚、プールに2枚\n"
         u8"デッキの5枚のうち、プールにないカードがあります\n",
         1},
        {"empty", "", u8"デッキにカードがありません\n", 0},
        {"comments alone", "# 2 死者蘇生\n\n", u8"デッキにカードがありません\n", 0},
        {"a count of 0", utf8Of(u8"死者蘇生\n0 クリッター\n"),
         u8"karunemo-tally: デッキの 2 行目の枚数は 1 から 99 までにしてください\n", 2},
        {"a count over 99", utf8Of(u8"死者蘇生 ×100\n"),
         u8"karunemo-tally: デッキの 1 行目の枚数は 1 から 99 までにしてください\n", 2},
        {"a count without a name", utf8Of(u8"死者蘇生\n\n3枚\n"),
         u8"karunemo-tally: デッキの 3 行目に枚数だけがあり、カードの名前がありません\n", 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const testing::ProgramRun run = deck(test.list);
        EXPECT_EQ(run.exitStatus, test.exitStatus);
        // The usage text follows the message, so standard error is not compared whole.
        if (test.exitStatus == 2) {
            EXPECT_EQ(run.standardOutput, "");
            EXPECT_EQ(run.standardError.substr(0, test.shown.size()), shownOnAPipe(test.shown));
            EXPECT_NE(run.standardError.find(shownOnAPipe(u8"使い方：")), std::string::npos);
        } else {
            EXPECT_EQ(run.standardOutput,
                      shownOnAPipe(std::u8string(kCover) + std::u8string(test.shown)));
            EXPECT_EQ(run.standardError, "");
        }
    }
}

// The pool, cover and pack titles and all, is a list that fits the pool it came from.
TEST_F(TallyDeck, ThePoolsOwnOutputIsAListThatFits) {
    const testing::ProgramRun pool = testing::runTally(directory_, {"--pool"});
    ASSERT_EQ(pool.exitStatus, 0);
    // The output is handed back as printed. A cover or pack title taken for a card would be a name
    // no pack holds, and the status would be 1.
    const testing::ProgramRun run = deck(pool.standardOutput);
    EXPECT_EQ(run.exitStatus, 0) << run.standardOutput;
    EXPECT_EQ(run.standardOutput.find(shownOnAPipe(u8"足りない")), std::string::npos);
    EXPECT_TRUE(
        run.standardOutput.ends_with(shownOnAPipe(u8"デッキの30枚はすべてプールにあります\n")))
        << run.standardOutput;
}

// The last run holds one クリッター, from pack 4; the list comes from standard input.
TEST_F(TallyDeck, TheListFromStandardInputIsCheckedAgainstTheRunChosen) {
    const std::string list = utf8Of(u8"クリッター 2\n精神操作 2\n");
    const std::u8string_view shortOfOne =
        u8"足りないカード（1種類）\n"
        u8"  クリッター：デッキに2枚、プールに1枚\n"
        u8"足りるカード（1種類）\n"
        u8"  精神操作：デッキに2枚、プールに2枚\n"
        u8"デッキの4枚のうち、プールにないカードがあります\n";
    // Only the last run's cards count here, so the second クリッター is missing.
    const testing::ProgramRun fromFile = deck(list, {"--run", "last"});
    EXPECT_EQ(fromFile.exitStatus, 1);
    EXPECT_EQ(fromFile.standardOutput,
              shownOnAPipe(u8"記録：シールド開封結果.txt　2回目\n" + std::u8string(shortOfOne)));
    const testing::ProgramRun fromInput =
        testing::runTally(directory_, {"--run", "last", "--deck", "-"}, {}, list);
    EXPECT_EQ(fromInput.exitStatus, 1);
    EXPECT_EQ(fromInput.standardOutput, fromFile.standardOutput);
    // Without --run both runs make up the pool, and the クリッター from pack 3 covers the second copy.
    const testing::ProgramRun wholeRecord =
        testing::runTally(directory_, {"--deck", "-"}, {}, list);
    EXPECT_EQ(wholeRecord.exitStatus, 0);
}

TEST_F(TallyDeck, WithCsvEachCardIsARow) {
    // The last name holds quotes and a comma, so its field is quoted and its own quotes are
    // doubled. A name in no pack leaves the pool column empty, not 0.
    const testing::ProgramRun run =
        deck(utf8Of(u8"死者蘇生 3\n地霊使いアウズ\nクリッター\n\"引用\",名前\n"), {"--csv"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.standardOutput, utf8Of(u8"\uFEFF行,名前,デッキ,プール,判定\r\n"
                                         u8"1,死者蘇生,3,1,足りない\r\n"
                                         u8"2,地霊使いアウズ,1,,どのパックにもない\r\n"
                                         u8"3,クリッター,1,2,足りる\r\n"
                                         u8"4,\"\"\"引用\"\",名前\",1,,どのパックにもない\r\n"));
}

TEST_F(TallyDeck, AListThatCannotBeReadIsAFailureOfTwo) {
    // A folder is there but is no list. The status is 2, which keeps it apart from the 1 of a deck
    // that does not fit.
    std::filesystem::create_directory(directory_.path() / "folder");
    const testing::ProgramRun run = testing::runTally(directory_, {"--deck", "folder"});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_EQ(
        run.standardError,
        shownOnAPipe(u8"karunemo-tally: folder を読めません：ファイルではなくフォルダーです\n"));
    EXPECT_EQ(testing::runTally(directory_, {"--deck", "missing.txt"}).exitStatus, 2);
}

}  // namespace
}  // namespace karunemo::tally
