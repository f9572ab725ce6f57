// Pixels on the drawing context. Those of a file are loaded when first drawn, and the longest unused are freed again
// when all of them together outgrow a budget; one that is held, or was drawn lately on the screen now shown, is never
// freed.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Bitmap.h"
#include "engine/render/InkMap.h"
#include "engine/render/PictureCache.h"

struct SDL_Texture;

namespace engine {

class Texture {
public:
    // Reads only the size. Null, after a report, when the file is missing or no picture. Lives as long as the process.
    static Texture* ofFile(const std::string& name);
    static void unloadAllFiles();
    static void unloadFilesNotHeld();
    // Frees the pixels of files that no hold keeps and that the screen now shown has not drawn, the longest undrawn
    // first, until at least so many bytes have gone or so many milliseconds of the calling thread, at least one file.
    // Whether any such are left.
    static bool unloadSomeFilesOfScreensBefore(size_t bytes, double ms);
    // Whether any such are loaded still.
    static bool anyFilesOfScreensBefore();
    static void endFrame();
    // The screen now shown is alone from this frame on: what only the screens before it drew is no longer counted as
    // drawn lately.
    static void screenChanged();
    // How many files the game's thread has decoded itself so far, since the worker had not.
    static size_t filesDecodedByCaller();
    // The path of the last of them, for a report.
    static const std::string& lastFileDecodedByCaller();
    // The game's thread's processor time spent giving back textures' storage so far, for a report.
    static double msFreeing();
    // Those of files whose pixels are loaded, for a report.
    static std::vector<const Texture*> loadedFiles();

    // A clear one, to be filled by update().
    Texture(int width, int height) : m_width(width), m_height(height) {}
    Texture(const Texture&) = delete;
    ~Texture() { unload(); }

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool isOpaque() const { return m_opaque; }
    bool isLoaded() const { return m_handle != nullptr; }
    // Its pixels are a file's, not drawn by the game.
    bool isOfFile() const { return !m_path.empty(); }
    const std::string& path() const { return m_path; }
    bool isGrey() const { return m_isGrey; }
    // What of its file it holds, and in which shade.
    Look look() const { return {m_isGrey ? Shade::Grey : Shade::Colour, m_part}; }
    // Null when the file cannot be decoded.
    SDL_Texture* handle();
    // Loads it now, unless nothing is being shown.
    void preload();
    // Has its file decoded on a worker, so that its first draw only uploads the pixels.
    void warm();
    // Warmed and still queued: the worker decodes it before the others, however many wait decoded.
    void hasten();
    // Warmed: being decoded on the worker, or decoded there and not loaded yet.
    bool isWarming() const;
    bool isWarmed() const;
    // Uploads some more of the pixels that the worker decoded, about so many milliseconds of the game's thread's work
    // as UploadCost expects, so that a large picture loads over a few frames; it counts as loaded once all are in.
    // Making the texture, which cannot be split, is done whole first unless made ahead. The milliseconds expected for
    // what it did, 0 when there is nothing to upload.
    double loadSomeDecoded(double ms);
    // What loadSomeDecoded() is expected to take for the rest of it, the making included unless it is made.
    double loadingMs() const;
    // Makes its storage before its pixels are decoded, so that the frame that fills it has less to do: unless it is
    // loaded or made already, or making it is expected to take longer than so many milliseconds. The milliseconds
    // expected for it, 0 when it was not made.
    double makeAhead(double ms);
    // A clear one (not of a file) made over a few frames: its storage whole first, when that is expected within so many
    // milliseconds of the game's thread, then as many clear rows as are expected in what is left. It counts as loaded
    // once all are in, and handle() clears the rest at once. Nothing is made while nothing is shown. The milliseconds
    // expected for what it did.
    double clearSome(double ms);
    // Its storage is made, and not all of its pixels are in.
    bool isMade() const { return m_arrivingHandle != nullptr; }
    // Partly uploaded by loadSomeDecoded().
    bool isArriving() const { return m_arriving.has_value(); }
    // Returns once the worker is no longer decoding it, nor has it queued.
    void waitForWarming() const;
    // What the worker has decoded of it, or will, goes unused: for a picture that is no longer to be shown.
    void forgetWarmed() const;
    // While held at least once its pixels are never freed to keep within the budget.
    void hold() { ++m_holds; }
    void release() { --m_holds; }
    bool isHeld() const { return m_holds > 0; }
    // Frames since it was last drawn.
    uint64_t framesUndrawn() const;
    // The part `source` of it in shades of grey, a texture of its own that holds only that part (a greyed button
    // costs its own pixels, not its sheet's), and speaks of it in this one's pixels: see origin().
    Texture* greyOf(const Rect& source);
    // Where its pixels begin in its file's: 0, 0 but for a part.
    Point origin() const { return {static_cast<float>(m_part.x), static_cast<float>(m_part.y)}; }
    // The part of `source` (in its file's pixels, y from the top) outside of which every pixel is clear, with a pixel
    // to spare for filtering. Known for the pixels of a file once they are loaded.
    std::optional<Rect> inkedPart(const Rect& source) const;
    // `top` is counted from the top.
    void update(const Bitmap& bitmap, int left = 0, int top = 0);
    void unload();

private:
    void create(const Bitmap& bitmap, InkMap ink = {});
    // Loaded, kept by no hold and not drawn on the screen now shown.
    bool isOfScreensBefore() const;
    // The storage that loadSomeDecoded() fills, timed; false when it cannot be made.
    bool makeStorage();
    // So many more rows of the storage made, cleared; loaded once all are.
    void fillClear(int rows);
    // Its part of its file, read on the caller's thread.
    std::optional<Bitmap> loadOwnPart() const;
    size_t bytes() const { return sizeof(Pixel) * m_width * m_height; }

    int m_width;
    int m_height;
    std::string m_path;
    SDL_Texture* m_handle = nullptr;
    // What loadSomeDecoded() has begun to upload, and the rows of it that are in.
    std::optional<DecodedPicture> m_arriving;
    SDL_Texture* m_arrivingHandle = nullptr;
    int m_rowsIn = 0;
    PixelBox m_part;
    // Of a file's pixels, once they are loaded.
    InkMap m_ink;
    uint64_t m_lastFrame = 0;
    int m_holds = 0;
    bool m_isGrey = false;
    bool m_opaque = false;
    bool m_broken = false;
};

}  // namespace engine
