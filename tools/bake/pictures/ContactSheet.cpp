/*
 * Draws the chosen frames of a catalogue as labelled cards and packs them in rows into one PNG.
 * The cards are made in parallel and then laid out in catalogue order by a single thread. A frame
 * that yields no picture still gets a card with its name and the size 0×0, so it can be spotted on
 * the sheet.
 */
#include "bake/pictures/ContactSheet.h"

#include <glib.h>

#include <algorithm>

#include "bake/core/Parallel.h"
#include "bake/pictures/Recipes.h"

namespace bake {

namespace {

constexpr int kWidth = 1600;
constexpr int kGap = 10;
constexpr int kLabelWidth = 400;
constexpr int kLabelHeight = 28;
constexpr uint32_t kSea = 0xff11709f;
constexpr uint32_t kFrameGround = 0xff157bab;

Image labelOf(const Frame& frame, const Image& image) {
    const std::string size = std::to_string(image.width()) + "×" + std::to_string(image.height());
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' font-family='WenQuanYi Micro Hei' font-size='12'>"
        "<text x='1' y='12' fill='#fff'>" +
        escapeXml(Path(frame.name).stem().string()) + "</text><text x='1' y='25' fill='#9fd4ee' font-size='10'>" +
        size + "</text></svg>";
    const Image label = Image::fromSvg(svg, kLabelWidth, kLabelHeight);
    // The label is drawn on a wide canvas first, as the width of the text is known only from its
    // ink. A name that runs past kLabelWidth is cut off there.
    return label.cropped({0, 0, label.inkBounds().width + 2, kLabelHeight});
}

Image cardOf(const Frame& frame, const Image& image, double zoom) {
    // The zoom comes first and the limit after it, so no card is wider than kWidth less a gap on
    // both sides. The label is given the unzoomed image and tells its real size.
    const Image shown = image.scaled(zoom).shrunkToFit(kWidth - 2 * kGap, kWidth), label = labelOf(frame, image);
    Image card(std::max(shown.width(), label.width()), shown.height() + kLabelHeight, kSea);
    card.paste(Image(shown.width(), shown.height(), kFrameGround), 0, 0);
    card.draw(shown, {shown.width() / 2.0, shown.height() / 2.0});
    card.draw(label, {label.width() / 2.0, shown.height() + kLabelHeight / 2.0});
    return card;
}

Image layOut(const std::vector<Image>& cards) {
    std::vector<Rect> places;
    int x = kGap, y = kGap, right = 0, bottom = 0;
    for (const Image& card : cards) {
        // Cards 700, 700 and 300 wide start at x 10, 720 and 1430; the third would end at 1740
        // with its gap, so it opens a new row. That row begins at "bottom", which already includes
        // the gap below the tallest card so far.
        if (x + card.width() + kGap > kWidth) {
            x = kGap;
            y = bottom;
        }
        places.push_back({x, y});
        x += card.width() + kGap;
        right = std::max(right, x);
        bottom = std::max(bottom, y + card.height() + kGap);
    }
    Image sheet(right, bottom, kSea);
    for (size_t i = 0; i < cards.size(); ++i) sheet.paste(cards[i], places[i].x, places[i].y);
    return sheet;
}

}  // namespace

void ContactSheet::write(const Path& art, const Path& output, const Cache& cache, Problems& problems) const {
    const Catalogue catalogue(art, problems);
    const Drawings drawings(art);
    const Recipes recipes(catalogue, drawings, cache);
    std::vector<const Frame*> frames;
    for (const Frame& frame : catalogue.frames()) {
        // Relative to the chosen path, the manifest itself is "." and one inside the folder starts
        // with a name; only a path outside starts with "..".
        const bool listed = *frame.manifest->path.lexically_relative(manifests).begin() != "..";
        if (listed && g_regex_match_simple(pattern.c_str(), frame.name.c_str(), {}, {})) frames.push_back(&frame);
    }
    if (frames.empty()) return problems.add(manifests.string(), "has no such frames");

    std::vector<Image> cards(frames.size());
    // Each call writes just its own element of the presized vector, so the cards need no lock and
    // keep their order.
    parallelFor(frames.size(), [&](size_t i) {
        const std::optional<Picture> picture = recipes.pictureOf(*frames[i], problems);
        cards[i] = cardOf(*frames[i], picture ? picture->draw() : Image(), zoom);
    });
    if (!writeFile(output, layOut(cards).toPng())) problems.add(output.string(), "cannot be written");
}

}  // namespace bake
