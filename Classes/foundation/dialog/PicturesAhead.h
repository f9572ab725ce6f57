// The pictures that a tap may open next, decoded on the worker ahead of the tap: an open dialog's other pages, or a
// dialog that a screen will open by itself. They wait decoded, within the worker's budget and PictureBudget's, and a
// dialog or page that opens with them loads them at once rather than waiting for their decoding. What was decoded
// ahead and never loaded is let go when they can no longer be opened, or when this goes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Texture;
}  // namespace engine

class PicturesAhead {
public:
    PicturesAhead();
    PicturesAhead(const PicturesAhead&) = delete;
    PicturesAhead& operator=(const PicturesAhead&) = delete;
    ~PicturesAhead();

    // What all of them have asked for that is being decoded, or waits decoded, and is not loaded yet.
    static size_t waitingBytes();

    // Has the worker decode those that are neither loaded nor decoded yet, in this order, after what it has queued,
    // while they fit in PictureBudget: the first that does not fit, and those after it, are not asked for. Nothing
    // is decoded without a window. Calls come nearest tap first: room for one is never made by letting go of what a
    // call before it asked for, decoded or kept loaded by a page that went; what the asks before startOver() decoded
    // and these have not asked for again goes first, the last asked first.
    void ask(const std::vector<engine::Texture*>& textures);
    // The taps that come next have changed (another page is shown): what was asked for so far may give way to what
    // is asked from now on, and stays until it must.
    void startOver();
    // The same for what a layout draws once built, its hidden widgets and its skeletons included, and then its
    // buttons as they look when they cannot be pressed: building it takes the game's thread a few milliseconds, so a
    // frame asks for one or two.
    void askForLayout(std::string_view file);
    // The same for pictures by name; an unknown name is passed over.
    void askFor(const std::vector<std::string>& pictures);
    // What was asked for and is neither loaded nor held, nor asked for by another, goes unused.
    void forget();

    const std::vector<engine::Texture*>& asked() const { return m_asked; }

private:
    // Lets what was asked before startOver() go, the last asked first, until so many bytes more fit in PictureBudget,
    // then the pages kept that nothing asked for since holds. Whether they fit.
    bool makeRoom(size_t bytes);
    bool isAskedByAnother(const engine::Texture* texture) const;

    std::vector<engine::Texture*> m_asked;
    // Of m_asked, what only the asks before startOver() wanted.
    std::vector<engine::Texture*> m_earlier;
    // What was asked for since startOver() and found loaded: a page kept holds it, and it stays.
    std::vector<engine::Texture*> m_loaded;
};
