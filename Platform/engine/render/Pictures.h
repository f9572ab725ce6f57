// Pictures and frame animations by name. A name is a frame of any baked sheet or a loose picture file; sheets are
// read when one of their names is first asked for, and pixels when they are first drawn.
#pragma once

#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/PictureHold.h"

namespace engine {

class Node;
class Texture;

// The borders of a nine-slice picture, which keep their size when it is stretched.
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;

    bool any() const { return left + top + right + bottom > 0; }
};

// A rectangle of a texture. Pictures and animations live as long as the process.
struct Picture {
    std::string name;
    Texture* texture = nullptr;
    Rect source;  // In pixels, with y from the top.
    Insets insets;
    // The part of `source` outside of which it is clear; worked out when it is first drawn.
    mutable std::optional<Rect> inked;

    Size size() const { return source.size(); }
    // Its look in shades of grey, a texture that holds only its part of the sheet (Texture::greyOf).
    Texture* grey() const;
    // What grey() found the first time.
    mutable Texture* greyLook = nullptr;
};

struct Animation {
    std::vector<const Picture*> frames;
    float delay = 0.1f;  // Seconds a frame.

    float duration() const { return delay * static_cast<float>(frames.size()); }
};

class Pictures {
public:
    // Null for an unknown name, which get() reports and find() does not.
    static const Picture* get(std::string_view name);
    static const Picture* find(std::string_view name);
    static const Animation* animation(std::string_view name);
    static const Animation* findAnimation(std::string_view name);

    // Loads the pixels of a sheet ("NAME.plist") or of a picture now, so that the first draw does not stall.
    static void preload(std::string_view name);
    // Has the pixels of sheets ("NAME.plist") or pictures decoded on a worker, in this order, so that their first draw
    // does not stall on decoding. Changes nothing but when the pixels are ready; an unknown name is passed over.
    static void warm(std::initializer_list<std::string_view> names);
    // Keeps the pixels of sheets ("NAME.plist") and pictures loaded while the hold lives, decoding them on the worker
    // first (see PictureHold); an unknown name is reported and passed over.
    static PictureHold hold(const std::vector<std::string>& names);
    // The same for their grey looks, which are drawn where a picture is shown as out of reach: a sheet's are those of
    // each of its pictures, each of which holds only its own part of the sheet.
    static PictureHold holdGrey(const std::vector<std::string>& names);
    // The same for those of them that are loaded already, which asks the worker for nothing: what a screen keeps of
    // the screens before while their other pictures go, before it has the rest decoded.
    static PictureHold holdLoaded(const std::vector<std::string>& names);
    static PictureHold holdGreyLoaded(const std::vector<std::string>& names);
    // The same for what a tree draws, in either shade, its hidden or faded nodes included since they may show later
    // (a tab's page, a button's other state). Asked of the drawing itself, so nothing needs to list it. Its labels are
    // left out: they draw no file's pictures, and drawing them would make their letters.
    static PictureHold holdDrawnBy(Node& tree);
    // The textures of the files that it draws, as holdDrawnBy() finds them, each once, without holding or loading any.
    static std::vector<Texture*> filesDrawnBy(Node& tree);
    // Forgets the decoded pixels that have not been drawn yet, and those still to be decoded.
    static void forgetWarmed();
    // Frees the pixels, unless a hold keeps them; they come back when they are drawn again.
    static void unload(std::string_view name);
    static void unloadAll();
    // Frees the pixels of every file that no hold keeps: what the screens before drew, before a screen that loads
    // much of its own.
    static void unloadAllNotHeld();
    // The same for what only the screens before the one now shown drew, the longest undrawn first, at least so many
    // bytes of it or as much as goes in so many milliseconds of the game's thread, at least one picture: freeing the
    // pixels of a whole table takes the game's thread tens of milliseconds, so a screen that follows one lets them go
    // over a few frames. Whether any are left.
    static bool unloadSomeOfScreensBefore(size_t bytes, double ms = std::numeric_limits<double>::infinity());
    // Whether any of what only the screens before drew is still loaded.
    static bool screensBeforeLeft();
};

}  // namespace engine
