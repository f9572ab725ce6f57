/*
 * Turns drawn pictures into sprite pages and the property list that says where each frame lies.
 * Frames whose pictures have the same hash share one tile, which is drawn once, placed by a shelf
 * packer and pasted into its page. The list is written last because it needs the pages and
 * positions that the packer stores in the tiles. The hash is built from the pictures' hashes, the
 * insets, the page limit and the animation text, without drawing anything.
 */
#include "bake/pictures/Sheet.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "bake/core/Hash.h"
#include "bake/core/Parallel.h"

namespace bake {

namespace {

// Part of every sheet's hash: raise it when the same frames are to give other files.
constexpr std::string_view kSheetVersion = "1";
constexpr int kPageSide = 2048;
// The most pixels of a page of a sheet that keeps its pages small (4 MB loaded): making a texture costs the game's
// thread about 0.7 ms a megabyte, which a large page would take from one frame.
constexpr int kSmallPagePixels = 1 << 20;
constexpr int kExtrusion = 1;

// The pixels that one or more frames show, and where they lie.
struct Tile {
    const Picture* picture;
    Image image;
    size_t page = 0;
    int x = 0, y = 0;

    int outerWidth() const { return image.width() + 2 * kExtrusion; }
    int outerHeight() const { return image.height() + 2 * kExtrusion; }
};

// Fills shelves, tallest tiles first, pages of at most `pagePixels` but for a shelf taller than that allows. Gives the
// size of each page.
std::vector<Rect> pack(std::vector<Tile*> tiles, int pagePixels) {
    // With the tallest first, a tile fits under the height of any shelf opened before it, so the
    // search below only has to check the width.
    std::ranges::stable_sort(tiles, std::greater(), &Tile::outerHeight);
    double area = 0;
    int width = 0;
    for (const Tile* tile : tiles) {
        area += tile->outerWidth() * tile->outerHeight();
        width = std::max(width, tile->outerWidth());
    }
    // Small pages are about square, so that tall frames fit as well as wide ones.
    const int widest = std::min(kPageSide, static_cast<int>(std::sqrt(pagePixels)));
    // Aims at a page somewhat wider than square: 100 tiles of 66 by 66 have an area of 435600,
    // whose root 660 gives a width of 858. The widest tile is the lower bound, even above
    // `widest`, so that each tile fits an empty shelf.
    width = std::clamp(static_cast<int>(std::sqrt(area) * 1.3), width, std::max(width, widest));
    const int pageHeight = std::min(pagePixels / std::max(width, 1), kPageSide);

    struct Shelf {
        size_t page;
        int y, used;
    };
    std::vector<Shelf> shelves;
    std::vector<Rect> pages;
    for (Tile* tile : tiles) {
        auto shelf =
            std::ranges::find_if(shelves, [&](const Shelf& s) { return s.used + tile->outerWidth() <= width; });
        if (shelf == shelves.end()) {
            // New shelves go on the last page only, though the search above still fills gaps on
            // earlier ones. A shelf higher than `pageHeight` gets a page to itself.
            if (pages.empty() || (pages.back().height > 0 && pages.back().height + tile->outerHeight() > pageHeight))
                pages.emplace_back();
            shelf = shelves.insert(shelf, {pages.size() - 1, pages.back().height, 0});
            pages.back().height += tile->outerHeight();
        }
        tile->page = shelf->page;
        tile->x = shelf->used + kExtrusion;
        tile->y = shelf->y + kExtrusion;
        shelf->used += tile->outerWidth();
        pages[shelf->page].width = std::max(pages[shelf->page].width, shelf->used);
    }
    return pages;
}

// For a list fish.plist the pages are fish.png, fish-2.png, fish-3.png.
std::string pageName(const Path& list, size_t page) {
    return list.stem().string() + (page == 0 ? "" : '-' + std::to_string(page + 1)) + ".png";
}

std::string faultOf(const Tile& tile, const Insets& insets) {
    if (tile.image.empty()) return "cannot be drawn";
    if (std::max(tile.outerWidth(), tile.outerHeight()) > kPageSide)
        return "is too large for a sheet; make it \"loose\"";
    // Insets 0 and 2 cut the width, 1 and 3 the height. With 10 and 10, a width of 20 fails and 21
    // passes with one column between them.
    if (insets[0] + insets[2] >= tile.image.width() || insets[1] + insets[3] >= tile.image.height()) {
        return "its \"slice\" leaves no middle";
    }
    return {};
}

}  // namespace

std::string Sheet::hash() const {
    Hash hash;
    for (const auto& [frame, picture] : m_entries) {
        hash.add(frame->name).add(picture.hash);
        for (int inset : picture.insets) hash.add(std::to_string(inset));
    }
    if (m_smallPages) hash.add("small pages");
    return hash.add(animationList()).add(kSheetVersion).text();
}

std::vector<OutputFile> Sheet::make(const Path& path, Problems& problems) const {
    std::map<std::string, Tile> tilesByHash;
    std::vector<Tile*> tiles;
    for (const auto& [frame, picture] : m_entries) {
        // Pointers into a std::map stay valid while more tiles are added, which `tiles` relies on.
        const auto [tile, isNew] = tilesByHash.emplace(picture.hash, Tile{&picture});
        if (isNew) tiles.push_back(&tile->second);
    }
    parallelFor(tiles.size(), [&](size_t i) { tiles[i]->image = tiles[i]->picture->draw(); });

    bool sound = true;
    // Goes by frame, not by tile, as frames that share a picture can have different insets. All
    // faults are reported before giving up.
    for (const auto& [frame, picture] : m_entries) {
        const std::string fault = faultOf(tilesByHash.at(picture.hash), picture.insets);
        if (!fault.empty()) problems.add(frame->where(), fault);
        sound = sound && fault.empty();
    }
    if (!sound) return {};

    const std::vector<Rect> pages = pack(tiles, m_smallPages ? kSmallPagePixels : kPageSide * kPageSide);
    std::vector<OutputFile> files(pages.size());
    // Each call writes only its own element of `files`, which has its full size already, so no
    // lock is needed.
    parallelFor(pages.size(), [&](size_t page) {
        Image image(pages[page].width, pages[page].height);
        for (const Tile* tile : tiles) {
            if (tile->page == page) image.paste(tile->image, tile->x, tile->y, kExtrusion);
        }
        files[page] = {(path.parent_path() / pageName(path, page)).string(), image.toPng()};
    });

    std::ostringstream list;
    list << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist><dict>\n<key>frames</key><dict>\n";
    for (const auto& [frame, picture] : m_entries) {
        // Position and size leave out the extruded border: the first tile of a page lies at 1 1.
        const Tile& tile = tilesByHash.at(picture.hash);
        list << "<key>" << escapeXml(frame->name) << "</key><string>" << pageName(path, tile.page) << ' ' << tile.x
             << ' ' << tile.y << ' ' << tile.image.width() << ' ' << tile.image.height();
        if (picture.insets != Insets{}) {
            for (int inset : picture.insets) list << ' ' << inset;
        }
        list << "</string>\n";
    }
    list << "</dict>\n<key>animations</key><dict>\n" << animationList() << "</dict>\n</dict></plist>\n";
    files.push_back({path.string(), list.str()});
    return files;
}

// Feeds both the hash and the list, so a change of an animation changes the hash too. The map
// gives the names in sorted order, whatever order they were added in.
std::string Sheet::animationList() const {
    std::ostringstream list;
    for (const auto& [name, animation] : m_animations) {
        list << "<key>" << escapeXml(name) << "</key><dict><key>delay</key><real>" << animation->delay
             << "</real><key>frames</key><array>";
        for (const std::string& frame : animation->frames) list << "<string>" << escapeXml(frame) << "</string>";
        list << "</array></dict>\n";
    }
    return list.str();
}

}  // namespace bake
