/*
 * Draws the page as one SVG string, placing everything by absolute coordinates computed here.
 * collectionSvg walks down the page with a running y: header, then a curve panel and a fairness
 * panel for each pack, then the packs not opened. It writes all this into a body first, because
 * the document's start needs the height that only the finished walk gives. The panel functions
 * draw from a given top and do not move y; separate height functions say how far to go on. Text
 * widths are estimated, and long texts are wrapped by that estimate.
 */
#include "tally/report/collection_svg.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "tally/report/curve_reading.h"
#include "tally/report/number_format.h"
#include "tally/report/picture_texts.h"
#include "text/cp932_literal.h"
#include "text/number_text.h"

namespace karunemo::tally {
namespace {

// The page is drawn this wide and scaled to the width that shows it; the header's text at this size
// is still 11 px high on a phone's 360.
constexpr double kPageWidth = 640;
constexpr double kFrameLeft = 16;
constexpr double kFrameWidth = kPageWidth - 2 * kFrameLeft;
constexpr double kTextLeft = 28;
constexpr double kTextWidth = kFrameWidth - 2 * (kTextLeft - kFrameLeft);

// The header.
constexpr double kHeaderTop = 8;
// Serves only to wrap the header; the labels name the size again in their style strings, so the
// two must change together. kNoteFontSize stands to the notes in the same way.
constexpr double kHeaderFontSize = 20;
constexpr double kHeaderLineHeight = 28;

// The curve panel, from its top.
constexpr double kCurvePlotLeft = 64;
constexpr double kCurvePlotTop = 52;
constexpr double kCurvePlotWidth = kPageWidth - kCurvePlotLeft - 36;
constexpr double kCurvePlotHeight = 220;
constexpr double kCurveKeyTop = kCurvePlotTop + kCurvePlotHeight + 44;
constexpr double kKeyHeight = 22;
constexpr double kNoteFontSize = 12;
constexpr double kNoteLineHeight = 16;
constexpr double kCurveStandingTop = kCurveKeyTop + kKeyHeight + 20;
// More points than twice the plot's width would draw nothing more.
constexpr std::uint64_t kMostCurvePoints = 2 * static_cast<std::uint64_t>(kCurvePlotWidth);

// The fairness panel: a row a card, the counts across.
constexpr double kFairnessKeyTop = 36;
constexpr double kFairnessSlotsTop = kFairnessKeyTop + kKeyHeight + 14;
constexpr double kSlotHeadHeight = 22;
constexpr double kCardRowHeight = 16;
constexpr double kTickRowHeight = 18;
constexpr double kSlotGap = 8;
constexpr double kCountPlotLeft = 250;
constexpr double kCountPlotWidth = 280;
// The count plot ends at 250 + 280 = 530 and this is 612, which leaves 82 for a row's count and
// expected number, set right-aligned.
constexpr double kCountTextRight = kFrameLeft + kFrameWidth - 12;

constexpr double kPanelGap = 12;
constexpr double kNotOpenedLineHeight = 22;

// Colours, and a line style of each as well, for black-and-white prints.
constexpr std::string_view kPlayerColour = "#d62728";
constexpr std::string_view kExpectedColour = "#1f4e9c";
constexpr std::string_view kBandColour = "#c6dbef";
constexpr std::string_view kBandEdgeColour = "#6b9ac4";
constexpr std::string_view kRangeColour = "#d9d9d9";
constexpr std::string_view kGridColour = "#e8e8e8";
constexpr std::string_view kAxisColour = "#444444";

// The names stand in single quotes because the list goes unescaped into an attribute in double
// quotes.
constexpr std::string_view kFontFamily =
    "'Noto Sans CJK JP', 'Noto Sans JP', 'IPAexGothic', 'IPAGothic', 'IPAPGothic', "
    "'Yu Gothic', 'Meiryo', 'Hiragino Sans', 'Hiragino Kaku Gothic ProN', 'MS PGothic', "
    "sans-serif";

void appendNumberValue(std::string& out, double value) {
    appendDecimal(out, value, 1);
}

// Text for an element or an attribute in double quotes. A control character has no place in
// XML 1.0 and becomes "?".
void appendEscaped(std::string& out, std::string_view text) {
    for (char character : text) {
        switch (character) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                // The cast matters where char is signed: a byte of a Japanese character would be
                // negative, fall below 0x20 and turn into "?". A line end does turn into "?", so
                // texts must come without one.
                out += static_cast<unsigned char>(character) < 0x20 || character == 0x7F
                           ? '?'
                           : character;
        }
    }
}

// Builds elements by the order of the calls, which nothing checks: open starts a tag, attribute
// adds to it while it is still open, and close ends it as an empty element. Callers append to
// `text` themselves for shapes that have no method here.
class SvgOut {
  public:
    std::string text;

    // `<name` with the attributes given as name, value pairs of numbers.
    void open(std::string_view name) { text.append("<").append(name); }
    void attribute(std::string_view name, double value) {
        text.append(" ").append(name).append("=\"");
        appendNumberValue(text, value);
        text += '"';
    }
    void attribute(std::string_view name, std::string_view value) {
        text.append(" ").append(name).append("=\"");
        appendEscaped(text, value);
        text += '"';
    }
    void close() { text += "/>\n"; }

    void rect(double x, double y, double width, double height, std::string_view style,
              std::string_view id = {}) {
        open("rect");
        if (!id.empty()) {
            attribute("id", id);
        }
        attribute("x", x);
        attribute("y", y);
        attribute("width", width);
        attribute("height", height);
        // The style goes in unescaped, as ready-made attributes; it may be empty, as for the clip
        // path, where only the shape counts.
        text.append(" ").append(style);
        close();
    }
    void line(double x1, double y1, double x2, double y2, std::string_view style) {
        open("line");
        attribute("x1", x1);
        attribute("y1", y1);
        attribute("x2", x2);
        attribute("y2", y2);
        text.append(" ").append(style);
        close();
    }
    // A text element; `style` is written as it is and must hold no text from outside.
    void label(double x, double y, std::string_view content, std::string_view style,
               std::string_view className = {}) {
        open("text");
        if (!className.empty()) {
            attribute("class", className);
        }
        attribute("x", x);
        attribute("y", y);
        text.append(" ").append(style).append(">");
        appendEscaped(text, content);
        text += "</text>\n";
    }
};

// The bytes of the UTF-8 character at `at`.
std::size_t characterLength(std::string_view text, std::size_t at) {
    std::size_t length = 1;
    // A lead byte takes the continuation bytes after it, as far as the text goes: the bytes EF BC
    // 88 count as one character of 3. A stray continuation byte counts as 1, and the result is
    // never 0, so loops that step by it end.
    if (static_cast<unsigned char>(text[at]) >= 0xC0) {
        while (at + length < text.size() &&
               (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) {
            ++length;
        }
    }
    return length;
}

// A character outside ASCII is taken as a full em, as Japanese fonts draw it, and one in ASCII as
// 0.6 em, wider than most fonts draw it, so that no line runs over.
double emsOf(std::string_view text) {
    constexpr double kAsciiEm = 0.6;
    double ems = 0;
    for (std::size_t at = 0; at < text.size(); at += characterLength(text, at)) {
        // The first byte is enough to tell the two widths apart. 5 wide characters and 10 in ASCII
        // make 5 + 10 * 0.6 = 11 em, or 220 at font size 20.
        ems += static_cast<unsigned char>(text[at]) < 0x80 ? kAsciiEm : 1.0;
    }
    return ems;
}

// A line never ends in these.
constexpr std::string_view kOpeningBracket = text::utf8<u8"（">;
constexpr std::string_view kOpeningQuote = text::utf8<u8"「">;

// `text` in lines that fit `width` at `fontSize`: broken after the last space or next to the last
// character outside ASCII that fits (never after an opening bracket), so that a number or a name in
// letters stays whole where it can, else between any two characters.
std::vector<std::string> wrapped(std::string_view text, double width, double fontSize) {
    std::vector<std::string> lines;
    // Working in em makes the loop independent of the font size: the header's 608 at size 20 are
    // 30.4 em, so 30 wide characters fit, or 50 in ASCII.
    const double ems = width / fontSize;
    while (emsOf(text) > ems) {
        std::size_t fits = 0;
        // 0 means that no break was found, which is why the break before a character is not taken
        // at the start of the text.
        std::size_t lastBreak = 0;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t next = at + characterLength(text, at);
            if (emsOf(text.substr(0, next)) > ems) {
                break;
            }
            const bool wide = static_cast<unsigned char>(text[at]) >= 0x80;
            const std::string_view character = text.substr(at, next - at);
            const bool opens = character == kOpeningBracket || character == kOpeningQuote;
            if (wide && at != 0) {
                // This break matters for an opening bracket or quote, which then moves to the next
                // line with what it opens; for other wide characters the next test moves the break
                // behind them at once.
                lastBreak = at;
            }
            if ((wide && !opens) || text[at] == ' ') {
                lastBreak = next;
            }
            fits = next;
            at = next;
        }
        // Without a break the line is cut after the last character that fits. Taking at least one
        // byte shortens the text in every pass, so the loop ends even at a width too small for one
        // character.
        const std::size_t end = lastBreak != 0 ? lastBreak : std::max<std::size_t>(fits, 1);
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    // The rest is added even when empty, so an empty text makes one empty line and takes up height
    // like a full one.
    lines.emplace_back(text);
    return lines;
}

std::vector<std::string> wrappedLines(const std::vector<std::string>& texts, double width,
                                      double fontSize) {
    std::vector<std::string> lines;
    for (const std::string& text : texts) {
        for (std::string& line : wrapped(text, width, fontSize)) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

std::string filled(text::NumberFormat format, std::uint64_t number) {
    return std::string(text::NumberText(format, number).view());
}

// A step of 1, 2 or 5 times a power of ten that gives at most `most` ticks up to `largest`.
double tickStep(double largest, int most) {
    double step = 1;
    for (;;) {
        for (double multiple : {1.0, 2.0, 5.0}) {
            // With 230 and at most 8, the steps 1 to 20 give too many and 50 gives 4.6, so 50 is
            // taken. The tick at zero comes on top of `most`. Starting at 1 keeps each step whole,
            // so that the tick numbers can be written as whole numbers.
            if (largest / (step * multiple) <= most) {
                return step * multiple;
            }
        }
        step *= 10;
    }
}

std::string wholeText(std::uint64_t value) {
    std::string out;
    appendNumber(out, value);
    return out;
}

double curvePanelHeight(const std::vector<std::string>& notes) {
    // appendCurvePanel draws its frame to this height and collectionSvg moves on by it, so a
    // change to the panel's layout must be made here too. Two lines of notes give 358 + 32 + 12 =
    // 402.
    return kCurveStandingTop + kNoteLineHeight * static_cast<double>(notes.size()) + 12;
}

void appendNotes(SvgOut& svg, const std::vector<std::string>& notes, double firstBaseline) {
    double y = firstBaseline;
    for (const std::string& note : notes) {
        svg.label(kTextLeft, y, note, "font-size=\"12\"", "note");
        y += kNoteLineHeight;
    }
}

void appendCurvePanel(SvgOut& svg, const SvgPack& pack, const std::vector<std::string>& notes,
                      int panel, double top) {
    const CompletionCurve& curve = *pack.curve;
    const PlayerCurve& player = *pack.player;
    // The number makes the panel's ids unique: all packs share one document, and a clip path taken
    // from another pack would lie at another height.
    const std::string number = std::to_string(panel);
    const double plotLeft = kCurvePlotLeft;
    const double plotTop = top + kCurvePlotTop;
    const double plotBottom = plotTop + kCurvePlotHeight;
    // At least 1, like the kinds below, since the two lambdas divide by them; a curve of 0 packs
    // then still has a plot.
    const double lastPacks = static_cast<double>(std::max<std::uint64_t>(curve.lastPacks, 1));
    const double kinds = std::max(curve.kinds, 1);
    const auto xOf = [&](double packs) { return plotLeft + packs / lastPacks * kCurvePlotWidth; };
    // y grows downwards in SVG, so owning more means subtracting more: with 40 kinds in all, 10
    // owned lie 10 / 40 * 220 = 55 above the plot's bottom.
    const auto yOf = [&](double owned) { return plotBottom - owned / kinds * kCurvePlotHeight; };

    svg.rect(kFrameLeft, top, kFrameWidth, curvePanelHeight(notes),
             "fill=\"none\" stroke=\"#999999\"");
    svg.label(kTextLeft, top + 24, filled(kSvgCurveTitle, static_cast<std::uint64_t>(curve.kinds)),
              "font-size=\"14\" font-weight=\"bold\"");
    // Whatever lies past the last count of packs, or half a line's width over the border, is cut
    // off at the plot's edge for the three shapes that name this clip path.
    svg.text += "<clipPath id=\"curve-clip-" + number + "\">";
    svg.rect(plotLeft, plotTop, kCurvePlotWidth, kCurvePlotHeight, "");
    svg.text += "</clipPath>\n";
    // SVG paints in the order of the document, so the white plot has to come before the grid and
    // the grid before the curves.
    svg.rect(plotLeft, plotTop, kCurvePlotWidth, kCurvePlotHeight,
             "fill=\"#ffffff\" stroke=\"#bbbbbb\"", "curve-plot-" + number);

    // Axes with their ticks: the grid inside the plot, the numbers outside it.
    const double kindStep = tickStep(kinds, 8);
    for (double owned = 0; owned <= kinds + 1e-9; owned += kindStep) {
        const double y = yOf(owned);
        svg.line(plotLeft, y, plotLeft + kCurvePlotWidth, y,
                 "stroke=\"" + std::string(kGridColour) + "\"");
        svg.line(plotLeft - 5, y, plotLeft, y, "stroke=\"" + std::string(kAxisColour) + "\"");
        svg.label(plotLeft - 8, y + 4, wholeText(static_cast<std::uint64_t>(owned)),
                  "font-size=\"11\" text-anchor=\"end\"", "y-tick");
    }
    const double packStep = tickStep(lastPacks, 10);
    for (double packs = 0; packs <= lastPacks + 1e-9; packs += packStep) {
        const double x = xOf(packs);
        svg.line(x, plotTop, x, plotBottom, "stroke=\"" + std::string(kGridColour) + "\"");
        svg.line(x, plotBottom, x, plotBottom + 5, "stroke=\"" + std::string(kAxisColour) + "\"");
        svg.label(x, plotBottom + 18, wholeText(static_cast<std::uint64_t>(packs)),
                  "font-size=\"11\" text-anchor=\"middle\"", "x-tick");
    }
    svg.label(plotLeft + kCurvePlotWidth / 2, plotBottom + 36, kSvgPacksAxis,
              "font-size=\"12\" text-anchor=\"middle\"");
    svg.label(plotLeft - 8, plotTop - 10, kSvgKindsAxis, "font-size=\"12\" text-anchor=\"end\"");

    // The curves, each point at a whole count of packs; past twice the plot's width in points,
    // evenly chosen counts stand for the rest.
    const std::uint64_t pointCount =
        std::min<std::uint64_t>(curve.lastPacks, kMostCurvePoints - 1) + 1;
    // Up to 1079 packs there is a point for every count; beyond that 1080 points are spread
    // evenly, both ends included: of 5000 packs, index 1 takes 5000 / 1079 = 4.6, rounded to 5. A
    // curve of 0 packs has a single point, handled apart because the spacing would divide by zero.
    std::vector<std::uint64_t> packsAt;
    for (std::uint64_t index = 0; index < pointCount; ++index) {
        packsAt.push_back(pointCount == 1 ? 0
                                          : static_cast<std::uint64_t>(std::llround(
                                                static_cast<double>(index) * lastPacks /
                                                static_cast<double>(pointCount - 1))));
    }
    const std::string clip = " clip-path=\"url(#curve-clip-" + number + ")\"";
    // The band is one closed outline: along the upper edge from left to right, then back along the
    // lower edge from right to left. Two runs in the same direction would make the outline cross
    // itself.
    svg.open("polygon");
    svg.text += " points=\"";
    for (std::uint64_t packs : packsAt) {
        appendNumberValue(svg.text, xOf(static_cast<double>(packs)));
        svg.text += ',';
        appendNumberValue(svg.text, yOf(pointAfter(curve, packs).highKinds));
        svg.text += ' ';
    }
    for (auto packs = packsAt.rbegin(); packs != packsAt.rend(); ++packs) {
        appendNumberValue(svg.text, xOf(static_cast<double>(*packs)));
        svg.text += ',';
        appendNumberValue(svg.text, yOf(pointAfter(curve, *packs).lowKinds));
        svg.text += packs + 1 != packsAt.rend() ? " " : "";
    }
    svg.text += "\" fill=\"" + std::string(kBandColour) + "\" stroke=\"" +
                std::string(kBandEdgeColour) + "\" stroke-width=\"1\" stroke-dasharray=\"2,2\"" +
                clip;
    svg.close();
    svg.open("polyline");
    svg.text += " points=\"";
    for (std::uint64_t packs : packsAt) {
        appendNumberValue(svg.text, xOf(static_cast<double>(packs)));
        svg.text += ',';
        appendNumberValue(svg.text, yOf(pointAfter(curve, packs).expectedKinds));
        // The counts rise strictly, so only the last point equals back() and goes without a space
        // after it.
        svg.text += packs != packsAt.back() ? " " : "";
    }
    svg.text += "\" fill=\"none\" stroke=\"" + std::string(kExpectedColour) +
                "\" stroke-width=\"2\" stroke-dasharray=\"7,4\"" + clip;
    svg.close();

    // The player's steps: level until the pack that brought a kind, then up.
    svg.open("path");
    svg.attribute("id", "player-" + number);
    svg.text += " d=\"M";
    appendNumberValue(svg.text, xOf(0));
    svg.text += ',';
    appendNumberValue(svg.text, yOf(0));
    // Kinds that came with the same pack make one climb.
    for (std::size_t kind = 0; kind < player.newKindAt.size(); ++kind) {
        const std::uint64_t packs = player.newKindAt[kind];
        // `newKindAt` must be in rising order, as only neighbours are compared. For 1, 1, 3 the
        // first entry is skipped, then the line goes across to 1 and up to 2 kinds, across to 3
        // and up to 3.
        if (kind + 1 < player.newKindAt.size() && player.newKindAt[kind + 1] == packs) {
            continue;
        }
        svg.text += " H";
        appendNumberValue(svg.text, xOf(static_cast<double>(packs)));
        svg.text += " V";
        appendNumberValue(svg.text, yOf(static_cast<double>(kind + 1)));
    }
    // Carries the line level to the player's last pack, which may have brought nothing new.
    svg.text += " H";
    appendNumberValue(svg.text, xOf(static_cast<double>(player.packs)));
    svg.text += "\" fill=\"none\" stroke=\"" + std::string(kPlayerColour) +
                "\" stroke-width=\"2.5\" stroke-linejoin=\"miter\"" + clip;
    svg.close();

    // The key, below the plot.
    const double keyTop = top + kCurveKeyTop;
    svg.rect(plotLeft, keyTop, kCurvePlotWidth, kKeyHeight, "fill=\"none\" stroke=\"none\"",
             "curve-key-" + number);
    const double keyMiddle = keyTop + kKeyHeight / 2;
    svg.line(plotLeft + 8, keyMiddle, plotLeft + 38, keyMiddle,
             "stroke=\"" + std::string(kPlayerColour) + "\" stroke-width=\"2.5\"");
    // The samples and texts stand at fixed offsets: this text has 200 - 44 = 156 before the next
    // sample, and longer wording would run into it.
    svg.label(plotLeft + 44, keyMiddle + 4, filled(kSvgPlayerKey, player.packs),
              "font-size=\"12\"");
    svg.line(plotLeft + 200, keyMiddle, plotLeft + 230, keyMiddle,
             "stroke=\"" + std::string(kExpectedColour) +
                 "\" stroke-width=\"2\" stroke-dasharray=\"7,4\"");
    svg.label(plotLeft + 236, keyMiddle + 4, kSvgExpectedKey, "font-size=\"12\"");
    svg.rect(plotLeft + 330, keyMiddle - 6, 30, 12,
             "fill=\"" + std::string(kBandColour) + "\" stroke=\"" + std::string(kBandEdgeColour) +
                 "\" stroke-dasharray=\"2,2\"");
    svg.label(plotLeft + 366, keyMiddle + 4, kSvgBandKey, "font-size=\"12\"");

    svg.label(kTextLeft, top + kCurveStandingTop - 4, pack.standing,
              "font-size=\"13\" font-weight=\"bold\"", "standing");
    appendNotes(svg, notes, top + kCurveStandingTop + kNoteLineHeight - 4);
}

// The height of the slots judged, from the panel's top: the key and the slots under it, or the
// title alone when none is judged.
double judgedSlotsHeight(const SvgPack& pack) {
    if (pack.slots.empty()) {
        return kFairnessKeyTop;
    }
    double height = kFairnessSlotsTop;
    for (const SvgSlot& slot : pack.slots) {
        // These terms repeat the steps by which appendFairnessPanel moves down its slots, and must
        // change with them: a single slot of 5 cards gives 72 + 22 + 80 + 18 + 8 = 200.
        height += kSlotHeadHeight + kCardRowHeight * static_cast<double>(slot.cards.size()) +
                  kTickRowHeight + kSlotGap;
    }
    return height;
}

double fairnessPanelHeight(const SvgPack& pack, const std::vector<std::string>& notes) {
    const auto lines = static_cast<double>(pack.unjudged.size() + notes.size());
    return judgedSlotsHeight(pack) + kNoteLineHeight * lines + (lines != 0 ? 10 : 0);
}

void appendFairnessPanel(SvgOut& svg, const SvgPack& pack, const std::vector<std::string>& notes,
                         int panel, double top) {
    const std::string number = std::to_string(panel);
    svg.rect(kFrameLeft, top, kFrameWidth, fairnessPanelHeight(pack, notes),
             "fill=\"none\" stroke=\"#999999\"");
    svg.label(kTextLeft, top + 24, kSvgFairnessTitle, "font-size=\"14\" font-weight=\"bold\"");
    // The slots with too few draws, then the notes, under the slots judged.
    std::vector<std::string> after = wrappedLines(pack.unjudged, kTextWidth, kNoteFontSize);
    for (const std::string& note : notes) {
        after.push_back(note);
    }
    appendNotes(svg, after, top + judgedSlotsHeight(pack) + kNoteLineHeight - 2);
    if (pack.slots.empty()) {
        return;
    }

    // One scale for the whole pack, so that its slots compare at a glance.
    double largest = 1;
    // Starting from 1 keeps the scale from dividing by zero when all counts are 0. Expected counts
    // and the ranges' upper ends are included so that their marks stay within the plot.
    for (const SvgSlot& slot : pack.slots) {
        for (const SvgCard& card : slot.cards) {
            largest = std::max({largest, static_cast<double>(card.copies),
                                static_cast<double>(card.range.high), card.expected.copies});
        }
    }
    const double step = tickStep(largest, 8);
    // Rounding up to a whole step puts the last tick on the right edge: 37 has a step of 5 and
    // becomes 40, where 20 copies then lie at 250 + 20 / 40 * 280 = 390.
    largest = std::ceil(largest / step) * step;
    const auto xOf = [&](double copies) {
        return kCountPlotLeft + copies / largest * kCountPlotWidth;
    };

    const double keyTop = top + kFairnessKeyTop;
    const double keyMiddle = keyTop + kKeyHeight / 2;
    svg.rect(kTextLeft, keyTop, kTextWidth, kKeyHeight, "fill=\"none\" stroke=\"none\"",
             "fairness-key-" + number);
    svg.rect(kTextLeft + 8, keyMiddle - 4, 30, 8,
             "fill=\"" + std::string(kRangeColour) + "\" stroke=\"#636363\"");
    svg.label(kTextLeft + 44, keyMiddle + 4, kSvgRangeKey, "font-size=\"12\"");
    svg.line(kTextLeft + 258, keyMiddle - 7, kTextLeft + 258, keyMiddle + 7,
             "stroke=\"" + std::string(kExpectedColour) +
                 "\" stroke-width=\"2\" stroke-dasharray=\"3,2\"");
    svg.label(kTextLeft + 266, keyMiddle + 4, kSvgExpectedCountKey, "font-size=\"12\"");
    svg.text += "<circle cx=\"";
    appendNumberValue(svg.text, kTextLeft + 368);
    svg.text += "\" cy=\"";
    appendNumberValue(svg.text, keyMiddle);
    svg.text += "\" r=\"4\" fill=\"#222222\"/>\n";
    svg.label(kTextLeft + 378, keyMiddle + 4, kSvgCountKey, "font-size=\"12\"");

    double y = top + kFairnessSlotsTop;
    for (const SvgSlot& slot : pack.slots) {
        svg.label(kTextLeft, y + 15, slot.name, "font-size=\"13\" font-weight=\"bold\"");
        svg.label(kTextLeft + 96, y + 15, slot.verdict, "font-size=\"12\"");
        y += kSlotHeadHeight;
        const double plotHeight = kCardRowHeight * static_cast<double>(slot.cards.size());
        svg.rect(kCountPlotLeft, y, kCountPlotWidth, plotHeight,
                 "class=\"plot\" fill=\"#ffffff\" stroke=\"#bbbbbb\"");
        for (double copies = 0; copies <= largest + 1e-9; copies += step) {
            svg.line(xOf(copies), y, xOf(copies), y + plotHeight,
                     "stroke=\"" + std::string(kGridColour) + "\"");
            svg.label(xOf(copies), y + plotHeight + 13,
                      wholeText(static_cast<std::uint64_t>(copies)),
                      "font-size=\"10\" text-anchor=\"middle\"");
        }
        for (const SvgCard& card : slot.cards) {
            const double middle = y + kCardRowHeight / 2;
            svg.label(kTextLeft + 12, middle + 4, card.name, "font-size=\"12\"");
            // The bar is at least 1 wide: a range whose ends coincide would have width 0, and SVG
            // does not draw such a rectangle.
            svg.rect(xOf(static_cast<double>(card.range.low)), middle - 4,
                     std::max(xOf(static_cast<double>(card.range.high)) -
                                  xOf(static_cast<double>(card.range.low)),
                              1.0),
                     8, "fill=\"" + std::string(kRangeColour) + "\" stroke=\"#636363\"");
            const double expected = card.expected.copies;
            svg.line(xOf(expected), middle - 6, xOf(expected), middle + 6,
                     "stroke=\"" + std::string(kExpectedColour) +
                         "\" stroke-width=\"2\" stroke-dasharray=\"3,2\"");
            // A count outside its range is drawn larger, a square, so that it stands out in grey
            // as well as in colour.
            const bool outside = card.copies < card.range.low || card.copies > card.range.high;
            const double x = xOf(static_cast<double>(card.copies));
            // Both ends belong to the range: with 3 to 9, counts of 3 and 9 are circles and 10 is
            // a square.
            if (outside) {
                svg.rect(x - 5, middle - 5, 10, 10,
                         "fill=\"" + std::string(kPlayerColour) + "\" stroke=\"#000000\"");
            } else {
                svg.text += "<circle cx=\"";
                appendNumberValue(svg.text, x);
                svg.text += "\" cy=\"";
                appendNumberValue(svg.text, middle);
                svg.text += "\" r=\"4\" fill=\"#222222\"/>\n";
            }
            std::string counts = wholeText(card.copies) + " / ";
            appendExpectedToTwoDigits(counts, card.expected);
            svg.label(kCountTextRight, middle + 4, counts, "font-size=\"11\" text-anchor=\"end\"");
            y += kCardRowHeight;
        }
        y += kTickRowHeight + kSlotGap;
    }
}

}  // namespace

std::string collectionSvg(const SvgPage& page) {
    SvgOut body;
    const std::vector<std::string> header = wrappedLines(page.header, kFrameWidth, kHeaderFontSize);
    // y marks the lower edge of the line being written, here 8 + 28 = 36, and each baseline sits 6
    // above it.
    double y = kHeaderTop + kHeaderLineHeight;
    body.label(kFrameLeft, y - 6, kSvgTitle, "font-size=\"20\" font-weight=\"bold\"", "header");
    for (const std::string& line : header) {
        y += kHeaderLineHeight;
        body.label(kFrameLeft, y - 6, line, "font-size=\"20\"", "header");
    }
    y += 8;
    // The header's box, for whoever checks a picture of it.
    body.rect(kFrameLeft, kHeaderTop, kFrameWidth, y - kHeaderTop, "fill=\"none\" stroke=\"none\"",
              "header");
    y += 8;
    if (page.packs.empty()) {
        body.label(kFrameLeft, y + 16, kSvgNothingOpened, "font-size=\"14\"");
        y += 32;
    }
    // Wrapped once for all packs: the height of the curve panel depends on the number of lines, so
    // drawing it and moving on must use the same list.
    const std::vector<std::string> notes = wrappedLines(page.notes, kTextWidth, kNoteFontSize);
    int panel = 0;
    for (const SvgPack& pack : page.packs) {
        ++panel;
        for (const std::string& line : wrapped(pack.title, kFrameWidth, 16)) {
            body.label(kFrameLeft, y + 20, line, "font-size=\"16\" font-weight=\"bold\"");
            y += 24;
        }
        y += 8;
        appendCurvePanel(body, pack, notes, panel, y);
        y += curvePanelHeight(notes) + kPanelGap;
        appendFairnessPanel(body, pack, notes, panel, y);
        // Twice the gap, so that a pack's two panels stand closer together than two packs do.
        y += fairnessPanelHeight(pack, notes) + kPanelGap * 2;
    }
    for (const std::string& line : wrappedLines(page.notOpened, kFrameWidth, 14)) {
        body.label(kFrameLeft, y + 16, line, "font-size=\"14\"", "not-opened");
        y += kNotOpenedLineHeight;
    }
    const double height = std::ceil(y + 8);
    SvgOut document;
    // kSvgStart must end inside the root element's start tag, as its attributes follow.
    document.text = kSvgStart;
    // The width of 100% with a viewBox lets the page scale to its viewer, while the coordinates
    // stay in units of a page 640 wide.
    document.text += " xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"100%\"";
    document.text += " viewBox=\"0 0 ";
    appendNumberValue(document.text, kPageWidth);
    document.text += ' ';
    appendNumberValue(document.text, height);
    document.text += "\" font-family=\"" + std::string(kFontFamily) + "\">\n<title>";
    appendEscaped(document.text, kSvgTitle);
    // The title takes the header texts as they came, not wrapped. The separator goes in unescaped
    // and so must hold no character that XML reserves.
    for (const std::string& line : page.header) {
        document.text += kSvgTitleSeparator;
        appendEscaped(document.text, line);
    }
    document.text += "</title>\n";
    // White behind everything: a viewer that shows transparency as a pattern, or prints it, sees
    // the same page.
    document.rect(0, 0, kPageWidth, height, "fill=\"#ffffff\"");
    // The body follows the background, which would otherwise paint over it.
    document.text += body.text;
    document.text += "</svg>\n";
    return document.text;
}

}  // namespace karunemo::tally
