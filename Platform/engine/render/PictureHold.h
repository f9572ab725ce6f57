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
    // Takes over what the other holds.
    void join(PictureHold other);
    // Loads a held picture that the worker has decoded, the first in order, so that a screen can load what it may
    // show a picture a frame, before it is shown. False when none is left to load this way: all are loaded, or those
    // that are not were never decoded on the worker and are left to their first draw.
    bool loadNextDecoded();
    // Whether loadNextDecoded() would load or wait for one, without loading any: for a frame that has enough to do.
    bool hasMoreToLoad();
    // Returns once the worker has done with all of them, decoded or not.
    void waitForDecoding() const;

private:
    void warmAll();
    void releaseAll();

    std::vector<Texture*> m_textures;
    bool m_warmed = false;  // Their files were queued on the worker; only once there is a window.
};

}  // namespace engine
