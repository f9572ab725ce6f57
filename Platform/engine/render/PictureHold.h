// Keeps the pixels of some sheets and pictures loaded for as long as it lives: what a screen can show, decoded on the
// worker while the screen gets ready and uploaded a little at a time, so that nothing it shows is decoded on the
// game's thread, or freed and decoded again, while it stands.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Texture;

class PictureHold {
public:
    PictureHold() = default;
    // Holds them at once and has the files of those not loaded yet queued on the worker.
    explicit PictureHold(std::vector<Texture*> textures);
    PictureHold(PictureHold&& other) noexcept;
    PictureHold& operator=(PictureHold&& other) noexcept;
    ~PictureHold();

    // Uploads the next of them whose pixels are decoded, and any loaded already after it; never waits for the worker.
    // Without a window nothing is shown, so nothing is loaded and all count as loaded.
    void loadNext();
    bool isLoaded() const { return m_loaded == m_textures.size(); }
    // From 0 to 1.
    float loadedShare() const;
    size_t size() const { return m_textures.size(); }

private:
    void releaseAll();

    std::vector<Texture*> m_textures;
    size_t m_loaded = 0;
};

}  // namespace engine
