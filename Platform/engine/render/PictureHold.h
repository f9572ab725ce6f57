// Keeps the pixels of some sheets and pictures loaded for as long as it lives: what a screen can show, decoded on the
// worker while the screen gets ready, so that nothing it shows is freed and decoded again while it stands.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Texture;

class PictureHold {
public:
    PictureHold() = default;
    // Holds them at once and has the files of those not loaded yet queued on the worker.
    // Without a window nothing is shown, and nothing is decoded.
    explicit PictureHold(std::vector<Texture*> textures);
    PictureHold(PictureHold&& other) noexcept;
    PictureHold& operator=(PictureHold&& other) noexcept;
    ~PictureHold();

    size_t size() const { return m_textures.size(); }
    // Those whose pixels are not loaded yet.
    std::vector<Texture*> notLoaded() const;
    // Takes over what the other holds.
    void join(PictureHold other);
    // Loads a held picture that the worker has decoded, the first in order, so that a screen can load what it may
    // show a picture a frame, before it is shown. False when none is left to load this way: all are loaded, or those
    // that are not were never decoded on the worker and are left to their first draw.
    bool loadNextDecoded();
    // The same for as many pieces as about so many milliseconds of the game's thread take (as UploadCost expects
    // them), for a screen that waits for them: a picture is begun only while the time left would make and fill it,
    // but for the first unless `firstMayRunOver` is false (something else had the frame's first share).
    // True when it loaded some, so that the frame after, with nothing left to load, is the first to show them.
    bool loadDecoded(double ms, bool firstMayRunOver = true);
    // Makes the storage of those not loaded, in order, while the milliseconds expected for it stay within so many,
    // before the worker has decoded them: what a frame can do for a screen that waits for them, before it can fill
    // any.
    void makeAhead(double ms);
    // Whether loadNextDecoded() would load or wait for one, without loading any: for a frame that has enough to do.
    bool hasMoreToLoad();
    // Has the worker decode those not loaded before what else it has queued: a screen waits for them.
    void hasten();
    // Returns once the worker has done with all of them, decoded or not.
    void waitForDecoding() const;

private:
    void warmAll();
    void releaseAll();
    // One piece, of at most about so many milliseconds: of the picture under way, else of the first that the worker
    // has decoded, unless it would take longer than `ms` and `onlyWithin`. The milliseconds counted; `waiting` when one
    // that is not loaded is still being decoded.
    double loadPiece(double ms, bool onlyWithin, bool& waiting);

    std::vector<Texture*> m_textures;
    bool m_warmed = false;  // Their files were queued on the worker; only once there is a window.
};

}  // namespace engine
