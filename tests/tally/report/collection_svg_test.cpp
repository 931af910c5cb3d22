// The SVG as XML: every element closed, every text escaped, nothing from outside.
#include "tally/report/collection_svg.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "packs/draw_odds.h"
#include "tally/stats/completion_curve.h"
#include "tally/stats/expected_copies.h"

namespace karunemo::tally {
namespace {

constexpr int kHalf = packs::kDrawValueCount / 2;

// What a parser would refuse: a tag not closed in order, a "<" or "&" that starts no markup, an
// attribute whose value is not quoted. Returns the first fault, or nothing.
std::string xmlFault(std::string_view document) {
    std::vector<std::string> open;
    std::size_t at = 0;
    if (!document.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")) {
        return "no XML declaration";
    }
    at = document.find("?>") + 2;
    while (at < document.size()) {
        const char character = document[at];
        if (character == '&') {
            const std::size_t end = document.find(';', at);
            const std::string_view entity = document.substr(at, end - at + 1);
            if (entity != "&amp;" && entity != "&lt;" && entity != "&gt;" && entity != "&quot;") {
                return "a bare & at " + std::to_string(at);
            }
            at = end + 1;
        } else if (character == '<') {
            const std::size_t end = document.find('>', at);
            std::string_view tag = document.substr(at + 1, end - at - 1);
            if (tag.find('<') != std::string_view::npos) {
                return "a < inside a tag at " + std::to_string(at);
            }
            if (tag.starts_with("/")) {
                if (open.empty() || open.back() != tag.substr(1)) {
                    return "</" + std::string(tag.substr(1)) + "> closes nothing open";
                }
                open.pop_back();
            } else {
                const bool empty = tag.ends_with("/");
                const std::string name(tag.substr(0, tag.find_first_of(" /")));
                // Every attribute's value in double quotes, with no quote inside it.
                std::size_t quotes = 0;
                for (char inTag : tag) {
                    quotes += inTag == '"';
                }
                if (quotes % 2 != 0 || tag.find("= ") != std::string_view::npos) {
                    return "an attribute of <" + name + "> is not quoted";
                }
                if (!empty) {
                    open.push_back(name);
                }
            }
            at = end + 1;
        } else if (character == '>') {
            return "a bare > at " + std::to_string(at);
        } else {
            ++at;
        }
    }
    return open.empty() ? std::string() : "<" + open.back() + "> is never closed";
}

struct Fixture {
    CompletionCurve curve =
        completionCurve(std::vector<std::vector<int>>{{kHalf, kHalf}}, PlayerPoint{3, 2});
    PlayerCurve player{3, {1, 3}};

    SvgPack pack(std::string title, std::string cardName) const {
        SvgPack pack;
        pack.title = std::move(title);
        pack.curve = &curve;
        pack.player = &player;
        // Three draws of a slot of two cards of 1/2.
        pack.slots.push_back({"S1",
                              "chi-square \"1.0\"",
                              {{std::move(cardName), 2, expectedCopies(3, kHalf), {0, 3}},
                               {"B", 1, expectedCopies(3, kHalf), {0, 3}}}});
        return pack;
    }
};

TEST(CollectionSvg, IsWellFormedAndEscapesEveryText) {
    const Fixture fixture;
    SvgPage page;
    page.header = {"Record <&>"};
    page.packs = {fixture.pack("Pack <1> & co", "A<&>\"B\x01"), fixture.pack("2", "C")};
    page.notes = {"note & more"};
    page.notOpened = {"3 <none>"};
    const std::string svg = collectionSvg(page);
    EXPECT_EQ(xmlFault(svg), "");
    EXPECT_NE(svg.find("Pack &lt;1&gt; &amp; co"), std::string::npos);
    EXPECT_NE(svg.find(">A&lt;&amp;&gt;&quot;B?</text>"), std::string::npos);
    EXPECT_NE(svg.find("chi-square &quot;1.0&quot;"), std::string::npos);
    for (std::string_view escaped : {"Record &lt;&amp;&gt;", "note &amp; more", "3 &lt;none&gt;"}) {
        EXPECT_NE(svg.find(escaped), std::string::npos) << escaped;
    }
    // Self-contained: no script, no link, no image; the only address is the SVG namespace.
    for (std::string_view forbidden : {"<script", "href", "<image", "@import", "url(http"}) {
        EXPECT_EQ(svg.find(forbidden), std::string::npos) << forbidden;
    }
    EXPECT_EQ(svg.find("http"), svg.find("http://www.w3.org/2000/svg"));
    // One panel each, numbered in order.
    for (std::string_view id : {"curve-plot-1", "curve-plot-2", "player-1", "player-2"}) {
        EXPECT_NE(svg.find(id), std::string::npos) << id;
    }
    EXPECT_EQ(collectionSvg(page), svg);
}

TEST(CollectionSvg, SaysSoWhenNothingWasOpened) {
    const std::string svg = collectionSvg({});
    EXPECT_EQ(xmlFault(svg), "");
    EXPECT_EQ(svg.find("curve-plot"), std::string::npos);
    EXPECT_NE(svg.find(">記録には開封したパックがありません</text>"), std::string::npos);
}

// The player's path climbs a kind at each pack that brought one, and ends at the player's packs.
TEST(CollectionSvg, PlayersStepsFollowTheirNumbers) {
    const Fixture fixture;
    SvgPage page;
    page.packs = {fixture.pack("P", "A")};
    const std::string svg = collectionSvg(page);
    const std::size_t path = svg.find("id=\"player-1\"");
    ASSERT_NE(path, std::string::npos);
    const std::size_t start = svg.find(" d=\"", path) + 4;
    const std::string steps = svg.substr(start, svg.find('"', start) - start);
    // 8 packs (the 99 % point, before twice the player's 3 or 10) across 540 from 64; 2 kinds up
    // 220 from the plot's foot at 356: the plot's top is 52 below the panel's, which stands under
    // the header (to 52) and the pack's title (32).
    EXPECT_EQ(steps, "M64.0,356.0 H131.5 V246.0 H266.5 V136.0 H266.5");
}

// The page takes the width that shows it; the header's lines, wrapped to the page, stand as text
// in its box and follow the title in <title>.
TEST(CollectionSvg, HeaderIsTextInItsBoxAndThePageScales) {
    SvgPage page;
    const std::string longName(80, 'n');
    page.header = {"記録：" + longName, "開封したパック 3個"};
    const std::string svg = collectionSvg(page);
    EXPECT_EQ(xmlFault(svg), "");
    const std::string root = svg.substr(0, svg.find('>', svg.find("<svg")));
    EXPECT_NE(root.find(" width=\"100%\""), std::string::npos) << root;
    EXPECT_EQ(root.find(" height="), std::string::npos) << root;
    EXPECT_NE(root.find(" viewBox=\"0 0 640.0 "), std::string::npos) << root;
    EXPECT_NE(svg.find("<title>カルネモの記録：集めた種類と偏り　記録：" + longName +
                       "　開封したパック 3個</title>"),
              std::string::npos);
    // 608 wide at 20 is 30.4 ems, a letter 0.6: the line breaks after the last character outside
    // ASCII that fits, and 80 letters with no break in them at 50.
    const std::vector<std::string> lines = {"カルネモの記録：集めた種類と偏り", "記録：",
                                            longName.substr(0, 50), longName.substr(50),
                                            "開封したパック 3個"};
    std::size_t at = 0;
    for (const std::string& line : lines) {
        at = svg.find(">" + line + "</text>", at);
        ASSERT_NE(at, std::string::npos) << line;
        const std::size_t tag = svg.rfind("<text", at);
        EXPECT_NE(svg.substr(tag, at - tag).find("class=\"header\""), std::string::npos) << line;
        EXPECT_NE(svg.substr(tag, at - tag).find("font-size=\"20\""), std::string::npos) << line;
    }
    EXPECT_NE(svg.find("<rect id=\"header\" x=\"16.0\" y=\"8.0\" width=\"608.0\" height=\"148.0\""),
              std::string::npos);
}

// A pack whose slots are all too few to judge has no plot in its fairness panel, only their line;
// the notes follow under the standing and under the fairness; the packs not drawn close the page.
TEST(CollectionSvg, UnjudgedSlotsNotesAndPacksNotOpenedAreLines) {
    const Fixture fixture;
    SvgPage page;
    SvgPack pack = fixture.pack("P", "A");
    pack.slots.clear();
    pack.standing = "standing";
    pack.unjudged = {"S1・S2", "too few"};
    page.packs = {pack};
    page.notes = {"back to back"};
    page.notOpened = {"4 not opened", "5 not opened"};
    const std::string svg = collectionSvg(page);
    EXPECT_EQ(xmlFault(svg), "");
    EXPECT_EQ(svg.find("class=\"plot\""), std::string::npos);
    EXPECT_EQ(svg.find("fairness-key-"), std::string::npos);
    std::size_t at = 0;
    for (std::string_view text : {">standing<", ">back to back<", ">S1・S2<", ">too few<",
                                  ">back to back<", ">4 not opened<", ">5 not opened<"}) {
        at = svg.find(text, at);
        ASSERT_NE(at, std::string::npos) << text;
    }
}

}  // namespace
}  // namespace karunemo::tally
