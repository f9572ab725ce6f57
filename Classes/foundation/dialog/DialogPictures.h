// Wherever a window is, a dialog opens once the pictures that it draws are loaded and its labels have their letters:
// until then it waits hidden and paused while the screen plays on, its pictures decoded on the worker and loaded a few
// a frame, its new letters made on the letter worker and placed as they come, and it shows in the frame after the
// last is in. A dialog whose pictures are all loaded and whose letters are all made shows at once; one whose pictures
// are loaded (the lobby holds its dialogs') waits for the letter worker alone, a frame or two. It keeps its pictures
// loaded while it stays open; once it is gone, where the screen keeps only what it shows loaded (a table), those that
// it loaded, and that nothing else holds, are freed at once.
//
// While it waits, a dialog takes touches as it would when shown: a modal one takes them all, so that a second tap on
// the button that opened it opens no second one; the others stand behind a veil that takes them. Closed, or gone
// with its screen, while it waits, it stops waiting and nothing of it is called again.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {
class Node;
class Texture;
}  // namespace engine

class DialogPictures {
public:
    // Called for each dialog when it has been opened, before its creator fills it further. It stays hidden until
    // the end of the frame, when its pictures are asked for.
    static void opened(engine::Node* dialog);
    // The same for a page that a dialog shows in place of another (an activity's, a tab's), wherever a window is:
    // its dialog stays, and the page waits hidden for its own pictures. The dialog takes the touches meanwhile. Once
    // the page goes, its dialog keeps what it loaded until it closes, within PictureBudget: a page shown before is one
    // tap away.
    static void pageOpened(engine::Node* page);
    // The same for the whole of what a screen shows, wherever a window is, called as it enters: a screen that
    // follows one that let its pictures go (the lobby after a table) waits a few frames hidden, behind a veil that
    // takes the touches, rather than decoding its pictures on the game's thread in its first frame. While what the
    // screens before drew is still loaded it holds only those of its pictures that are loaded, and asks the worker
    // for the rest once that is gone. The dialogs that open while it waits wait for their own pictures too.
    static void screenOpened(engine::Node* screen);

    // Whether the screen keeps only what it shows loaded, so that what a dialog alone loaded goes with it: from a
    // table's entering to its leaving.
    static void setActive(bool active);
    static bool isActive();

    // What the dialogs keep loaded of the pages they showed before, and no dialog or page shown now draws.
    static size_t keptBytes();
    // What a kept page loaded and is asked for ahead again goes last, as if its page had been shown just now: room
    // made for the rest of that page must not let this part of it go.
    static void keepLonger(const std::vector<engine::Texture*>& textures);
    // Lets go of what the dialogs keep of the page shown least lately, but for what of it is `spared`, which stays
    // kept; a page kept for that alone is passed over. False when they keep none but such pages.
    static bool letLeastLatelyShownPageGo(const std::vector<engine::Texture*>& spared = {});

    // How many dialogs wait for their pictures.
    static size_t waiting();
    // Returns once the worker has done with what the waiting dialogs asked for, so that a scripted run shows them
    // after the same frames however quick its worker. Milliseconds spent waiting.
    static double finishDecoding();
    // The pictures that dialogs have waited for since forgetWaits(), in the order they were asked for: for a report.
    static const std::vector<engine::Texture*>& waitedFor();
    // How many of those nobody had asked the worker for before their dialog opened, though there was room for them:
    // not decoded ahead.
    static size_t notDecodedAhead();
    static void forgetWaits();
};
