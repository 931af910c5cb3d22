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
    const std::vector<SvgPack> packs = {fixture.pack("Pack <1> & co", "A<&>\"B\x01"),
                                        fixture.pack("2", "C")};
    const std::string svg = collectionSvg(packs);
    EXPECT_EQ(xmlFault(svg), "");
    EXPECT_NE(svg.find("Pack &lt;1&gt; &amp; co"), std::string::npos);
    EXPECT_NE(svg.find(">A&lt;&amp;&gt;&quot;B?</text>"), std::string::npos);
    EXPECT_NE(svg.find("chi-square &quot;1.0&quot;"), std::string::npos);
    // Self-contained: no script, no link, no image; the only address is the SVG namespace.
    for (std::string_view forbidden : {"<script", "href", "<image", "@import", "url(http"}) {
        EXPECT_EQ(svg.find(forbidden), std::string::npos) << forbidden;
    }
    EXPECT_EQ(svg.find("http"), svg.find("http://www.w3.org/2000/svg"));
    // One panel each, numbered in order.
    for (std::string_view id : {"curve-plot-1", "curve-plot-2", "player-1", "player-2"}) {
        EXPECT_NE(svg.find(id), std::string::npos) << id;
    }
    EXPECT_EQ(collectionSvg(packs), svg);
}

TEST(CollectionSvg, SaysSoWhenNothingWasOpened) {
    const std::string svg = collectionSvg({});
    EXPECT_EQ(xmlFault(svg), "");
    EXPECT_EQ(svg.find("curve-plot"), std::string::npos);
}

// The player's path climbs a kind at each pack that brought one, and ends at the player's packs.
TEST(CollectionSvg, PlayersStepsFollowTheirNumbers) {
    const Fixture fixture;
    const std::vector<SvgPack> packs = {fixture.pack("P", "A")};
    const std::string svg = collectionSvg(packs);
    const std::size_t path = svg.find("id=\"player-1\"");
    ASSERT_NE(path, std::string::npos);
    const std::size_t start = svg.find(" d=\"", path) + 4;
    const std::string steps = svg.substr(start, svg.find('"', start) - start);
    // 8 packs across 820 from 90; 2 kinds up 220 from the plot's foot at 352: the plot's top is
    // 52 below the panel's, which stands at 48 + 32.
    EXPECT_EQ(steps, "M90.0,352.0 H192.5 V242.0 H397.5 V132.0 H397.5");
}

}  // namespace
}  // namespace karunemo::tally
