#include "foundation/dialog/DialogPictures.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Display.h"
#include "engine/render/Glyphs.h"
#include "engine/render/Pictures.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameTime.h"
#include "engine/widgets/Label.h"
#include "foundation/Trace.h"
#include "foundation/dialog/DialogBase.h"
#include "foundation/dialog/NoTouch_QX_Layer.h"
#include "foundation/dialog/PictureBudget.h"

using namespace engine;

namespace {

// What a waiting dialog's pictures may take of a frame's processor time on the game's thread, as UploadCost expects
// it from what making and filling textures took lately: in the frame of its opening their storage is made ahead,
// while the worker decodes them, and in the next they are filled and the rest made. Each frame they take what is
// left of kFrameMs after the frame's own work and the last frame's drawing, so that the frame stays under 16.7 ms
// with some to spare for what it takes more than the last one; and at least kLeastMs, so that they go up even beside
// a table that takes all of it. That least share is the frame's, not each dialog's: the first that loads or frees in
// a frame has it, and those after it only what is left (a screen waiting with the free coins' dialog over it, the
// table's pictures freed beside them, each took its own least share, and the lobby's frames reached 17 ms). A quiet
// table leaves them most of a frame, and every page of the activities shows two frames after its tap; a busy table
// at 1,000 fish (9 to 12 ms a frame itself) leaves them a few milliseconds, and a large dialog there shows a frame or
// two later, not in longer frames. A texture's storage is made whole, so the first picture begun in a frame may take
// longer than the least share; one begun after it only within what is left.
constexpr double kFrameMs = 14;
constexpr double kLeastMs = 1.5;
// A screen that waits shows nothing else meanwhile, so its pictures may take most of a frame beside a dialog's that
// waits with it, though no more than is left of it; the frame that made it has done enough.
constexpr double kMsAFrameForAScreen = 9;
// Meanwhile what the screens before drew goes, from its first frame on and so much of it a frame, in what is left of
// kFrameMs (at least kLeastMs), and on after it shows until all of it has gone; in the frame that made the screen
// only kLeastMs, since that frame has done enough: given what was left of it, a table's pictures freed there filled
// the lobby's first frame to 14 to 18 ms. Left to the budget of loaded pixels, a table's sheets went a picture a
// frame while the lobby's came in beside them, 50 to 70 MB more than either at once; freed in one frame, all of them
// took the game's thread some 17 ms more, and 64 MB of the lobby's 9 ms beside the level map's building.
constexpr size_t kBytesFreedAFrameForAScreen = 64 << 20;
// Its own pictures are asked of the worker only once that is done: decoded beside a table still half loaded, the
// lobby's 28 MB of them took the process past 300 MB. Were a picture loaded undrawn by a hold and let go, it would
// count as the screens before's until the budget came to it, so it asks anyway after so many frames.
constexpr int kMostFramesBeforeAsking = 30;

// What a dialog keeps of a page that it showed before, within PictureBudget.
struct KeptPage {
    PictureHold pictures;
    std::vector<Texture*> drawn;
    std::vector<Texture*> loaded;  // What it loaded itself, to let go with it.
    uint64_t shown = 0;            // When it went: the least lately shown goes first.
};

enum class Stage {
    Opened,   // Hidden until the end of the frame, when its creator has filled it.
    Waiting,  // Hidden and paused until its pictures are loaded.
    Open,     // Shown; its pictures are kept loaded until it is gone.
};

struct Entry {
    WeakRef<Node> dialog;
    bool visible = true;  // As its creator made it.
    bool veiled = true;   // Not a page, which stands in a dialog that takes the touches for it.
    bool screen = false;  // The whole of what a screen shows.
    Stage stage = Stage::Opened;
    int frames = 0;  // The ends of frames it has seen, its opening frame's among them.
    PictureHold pictures;
    std::vector<Texture*> drawn;      // What it holds.
    std::vector<Texture*> waitedFor;  // Not loaded when it opened, or taken over from one that went.
    std::vector<Texture*> notAsked;   // Of a screen: what it waits to ask the worker for.
    bool screensBeforeLeft = true;    // Of a screen: what the screens before it drew is not all gone yet.
    WeakRef<Node> shadow;
    WeakRef<Node> veil;
    WeakRef<Node> owner;         // Of a page: the dialog that shows it, which keeps what it loaded once it goes.
    std::vector<KeptPage> kept;  // Of a dialog: its pages that went.
};

struct State {
    std::vector<Entry> entries;
    std::vector<Texture*> waitedFor;
    size_t notDecodedAhead = 0;
    bool active = false;
    bool stepAsked = false;
    int screensWaiting = 0;  // Opened or waiting.
    uint64_t pagesGone = 0;
    bool sharedThisFrame = false;
};

State& state() {
    static auto* instance = new State;
    return *instance;
}

// What a waiting dialog's or screen's pictures may take of this frame, and whether it is the first share of the
// frame, whose first picture may take longer.
struct Share {
    double ms;
    bool first;
};

Share shareOfFrame() {
    const double left = FrameTime::msLeft(kFrameMs);
    if (std::exchange(state().sharedThisFrame, true)) return {left, false};
    return {std::max(kLeastMs, left), true};
}

Node* shadowOf(Node* dialog) {
    const auto* modal = dynamic_cast<const DialogBase*>(dialog);
    return modal ? modal->shadow() : nullptr;
}

void listLabels(Node* node, std::vector<WeakRef<Node>>& labels) {
    if (!node->isVisible()) return;
    if (dynamic_cast<const Label*>(node)) labels.emplace_back(node);
    for (Node* child : node->children()) listLabels(child, labels);
}

// Draws its labels without drawing anything, which has the letter worker make the letters they lack while the
// dialog waits: the frame that shows it has only to draw them.
void askForLetters(Node* dialog) {
    std::vector<WeakRef<Node>> labels;
    for (Node* child : dialog->children()) listLabels(child, labels);
    Renderer& renderer = Renderer::instance();
    const GlyphsAskedAhead asking;
    for (const WeakRef<Node>& shown : labels) {
        auto* label = static_cast<Label*>(shown.get());
        const uint8_t opacity = label->opacity();
        label->setOpacity(255);
        renderer.texturesDrawnBy([&] { label->visit(renderer, {}); });
        label->setOpacity(opacity);
    }
}

// Whether the letter worker has letters of the dialog's labels to make, once asked for them.
bool asksForLetters(Node* dialog) {
    askForLetters(dialog);
    return lettersArriving();
}

// Its letters asked for already or not.
void hold(Entry& entry, Node* dialog, bool lettersAsked = false) {
    entry.stage = Stage::Waiting;
    if (!lettersAsked) askForLetters(dialog);
    dialog->pause();
    if (Node* shadow = shadowOf(dialog)) {
        entry.shadow = shadow;
        shadow->setVisible(false);
        shadow->pause();
    }
    // A modal dialog takes every touch already; a lighter one would let a second tap through to what opened it.
    if (entry.veiled && !dynamic_cast<DialogBase*>(dialog) && dialog->parent()) {
        NoTouch_QX_Layer* veil = NoTouch_QX_Layer::create();
        dialog->parent()->addChild(veil);
        entry.veil = veil;
    }
}

// How many frames it waited hidden after the one that opened it (the frame of its tap): 0 shows in that frame.
void traceShown(const Entry& entry, const Node* dialog) {
    trace("shown ", dialog->className(), " ", entry.frames - 1, " frames after its opening, in frame ",
          FrameTime::frame());
}

// What a waiting dialog still waits for at the end of a frame, and the share of the frame its pictures had: each
// picture not loaded yet as queued on the worker, decoded and waiting to go up, or partly up.
void traceWaiting(const Entry& entry, const Node* dialog, double ms) {
    static const bool wanted = std::getenv("TIDELORN_TRACE") != nullptr;
    if (!wanted) return;
    std::string waiting;
    for (const Texture* texture : entry.waitedFor) {
        if (texture->isLoaded()) continue;
        const char* stage = texture->isArriving()  ? "up"
                            : texture->isWarmed()  ? "decoded"
                            : texture->isWarming() ? "queued"
                                                   : "unasked";
        waiting += " " + std::string(texture->isGrey() ? "grey " : "") + texture->path() + ":" + stage;
    }
    trace("waiting ", dialog->className(), " frame ", FrameTime::frame(), " share ", ms, " ms:", waiting);
}

// Once a screen's entry is open, or gone, it waits no longer.
void stopWaiting(Entry& entry) {
    if (entry.screen && entry.stage != Stage::Open) --state().screensWaiting;
    entry.stage = Stage::Open;
}

void release(Entry& entry, Node* dialog, bool show) {
    stopWaiting(entry);
    if (Node* veil = entry.veil.get()) veil->removeFromParent();
    dialog->resume();
    // Hidden by its creator, it is left for its own code to show.
    if (show && entry.visible) dialog->setVisible(true);
    if (show) traceShown(entry, dialog);
    if (Node* shadow = entry.shadow.get()) {
        shadow->resume();
        if (show) shadow->setVisible(true);
    }
}

// A screen that keeps only what it shows loaded frees what the dialog alone loaded as soon as it is gone, rather
// than when the budget of loaded pixels comes to it: with a few dialogs opened one after the other, their sheets
// would all be held at once. What the worker decoded for it and nothing took goes too: a dialog closed while it
// waited left its pages' pictures decoded for as long as the table stood.
void letGo(Texture* texture) {
    if (texture->isHeld()) return;
    if (state().active) texture->forgetWarmed();
    // Elsewhere only what was made ahead and never filled goes: nothing would fill it.
    if (state().active || (texture->isMade() && !texture->isArriving())) texture->unload();
}

void releaseHolds(Entry& entry) {
    entry.pictures = {};
    for (KeptPage& page : entry.kept) page.pictures = {};
}

void forget(Entry& entry) {
    releaseHolds(entry);
    for (Texture* texture : entry.waitedFor) letGo(texture);
    for (const KeptPage& page : entry.kept) {
        for (Texture* texture : page.loaded) letGo(texture);
    }
    entry.kept.clear();
}

template <class Textures>
bool contains(const Textures& textures, const Texture* texture) {
    return std::ranges::find(textures, texture) != textures.end();
}

// The dialog keeps the page that went, as the one shown last: what a page kept before it and this one drew too is
// this one's to let go now.
void keep(Entry& dialog, Entry& gone) {
    KeptPage page{.pictures = std::move(gone.pictures),
                  .drawn = std::move(gone.drawn),
                  .loaded = std::exchange(gone.waitedFor, {}),
                  .shown = ++state().pagesGone};
    for (KeptPage& earlier : dialog.kept) {
        std::erase_if(earlier.loaded, [&page](Texture* texture) {
            if (!contains(page.drawn, texture)) return false;
            if (!contains(page.loaded, texture)) page.loaded.push_back(texture);
            return true;
        });
    }
    dialog.kept.push_back(std::move(page));
}

// What a gone entry loaded and another still draws is the other's to let go when it goes in turn. A page that goes
// while its dialog stays is one tap away: the dialog keeps what the page held, within PictureBudget, until it goes.
void handOver(Entry& gone, std::span<Entry> staying) {
    if (Node* owner = gone.owner.get()) {
        if (const auto kept = std::ranges::find(staying, owner, [](const Entry& entry) { return entry.dialog.get(); });
            kept != staying.end()) {
            keep(*kept, gone);
            return;
        }
    }
    for (Texture* texture : gone.waitedFor) {
        for (Entry& entry : staying) {
            if (std::ranges::find(entry.drawn, texture) == entry.drawn.end()) continue;
            if (std::ranges::find(entry.waitedFor, texture) == entry.waitedFor.end())
                entry.waitedFor.push_back(texture);
            break;
        }
    }
}

bool isUnderWay(const Texture& texture) {
    return texture.isLoaded() || texture.isArriving() || texture.isWarming() || texture.isWarmed();
}

bool aScreenWaits() {
    return state().screensWaiting > 0;
}

// False once the entry is done with: its dialog is gone, and what it held may go once the others hold theirs.
bool advance(Entry& entry) {
    Node* dialog = entry.dialog.get();
    if (!dialog || !dialog->isRunning()) {
        stopWaiting(entry);
        if (Node* veil = entry.veil.get()) veil->removeFromParent();
        return false;
    }
    const bool freesScreensBefore = entry.screen && (entry.stage != Stage::Open || entry.screensBeforeLeft);
    const bool madeThisFrame = entry.stage == Stage::Opened;
    ++entry.frames;
    switch (entry.stage) {
        case Stage::Opened:
            // The frame that made the dialog has done enough: its pictures go up from the next one on.
            entry.drawn = Pictures::filesDrawnBy(*dialog);
            state().notDecodedAhead +=
                std::ranges::count_if(entry.drawn, [](const Texture* texture) { return !isUnderWay(*texture); });
            if (!entry.screen) {
                entry.pictures = PictureHold(entry.drawn);
            } else if (Pictures::screensBeforeLeft()) {
                // What it shares with the screens before stays; the rest waits for them to go.
                std::vector<Texture*> loaded;
                for (Texture* texture : entry.drawn) (texture->isLoaded() ? loaded : entry.notAsked).push_back(texture);
                entry.pictures = PictureHold(std::move(loaded));
            } else {
                entry.pictures = PictureHold(entry.drawn);
            }
            // A player waits for them: they go before what a screen has the worker decode ahead (a tide's seabed).
            entry.pictures.hasten();
            if (entry.pictures.hasMoreToLoad() || !entry.notAsked.empty() || (!entry.screen && aScreenWaits())) {
                entry.waitedFor = entry.pictures.notLoaded();
                entry.waitedFor.insert(entry.waitedFor.end(), entry.notAsked.begin(), entry.notAsked.end());
                std::ranges::copy(entry.waitedFor, std::back_inserter(state().waitedFor));
                if (!entry.screen) entry.pictures.makeAhead(shareOfFrame().ms);
                hold(entry, dialog);
                traceWaiting(entry, dialog, 0);
            } else if (!entry.screen && asksForLetters(dialog)) {
                // Its pictures are loaded, but shown now it would make every new letter of its labels in its first
                // frame: dozens, some outlined, 10 ms and more of the game's thread for the leave dialog. It waits
                // for the letter worker instead, a frame or two, as it would for its pictures.
                hold(entry, dialog, true);
            } else {
                stopWaiting(entry);
                if (entry.visible) dialog->setVisible(true);
                traceShown(entry, dialog);
            }
            break;
        case Stage::Waiting:
            // Closed while it waited: it goes the way it closes, unseen.
            if (const auto* modal = dynamic_cast<const DialogBase*>(dialog); modal && modal->isClosing()) {
                release(entry, dialog, false);
                break;
            }
            if (!entry.notAsked.empty() && (!Pictures::screensBeforeLeft() || entry.frames > kMostFramesBeforeAsking)) {
                entry.pictures.join(PictureHold(std::exchange(entry.notAsked, {})));
                entry.pictures.hasten();
            }
            if (const Share share = (placeLettersMadeAhead(), shareOfFrame());
                !entry.pictures.loadDecoded(entry.screen ? std::min(kMsAFrameForAScreen, share.ms) : share.ms,
                                            share.first) &&
                !lettersArriving() && entry.notAsked.empty()) {
                // A dialog waits on for the screen that it stands on, and shows with it.
                if (entry.screen || !aScreenWaits()) release(entry, dialog, true);
            } else {
                traceWaiting(entry, dialog, share.ms);
            }
            break;
        case Stage::Open: break;
    }
    // Once it holds what it draws.
    if (freesScreensBefore) {
        const Share share = madeThisFrame ? Share{kLeastMs, true} : shareOfFrame();
        if (share.first || share.ms > 0)
            entry.screensBeforeLeft = Pictures::unloadSomeOfScreensBefore(kBytesFreedAFrameForAScreen, share.ms);
    }
    return true;
}

void askForStep();

void step() {
    state().stepAsked = false;
    state().sharedThisFrame = false;
    // A dialog that a step opens joins the list meanwhile, and is taken up at the next frame's end.
    std::vector<Entry> entries = std::move(state().entries);
    state().entries.clear();
    std::vector<Entry> staying, gone;
    for (Entry& entry : entries) (advance(entry) ? staying : gone).push_back(std::move(entry));
    // A page put in place of another in the same frame holds what it draws by now, so that a sheet which both
    // draw stays loaded rather than going with the first and being decoded again for the second.
    for (Entry& entry : gone) handOver(entry, staying);
    // A dialog and its page that go in one frame: neither's holds keep what the other loaded.
    for (Entry& entry : gone) releaseHolds(entry);
    for (Entry& entry : gone) forget(entry);
    entries = std::move(staying);
    for (Entry& entry : state().entries) entries.push_back(std::move(entry));
    state().entries = std::move(entries);
    // A page kept just now counts against the budget with the rest.
    PictureBudget::makeRoom(0);
    if (!state().entries.empty()) askForStep();
}

void askForStep() {
    if (!std::exchange(state().stepAsked, true)) Director::instance().atEndOfFrame(step);
}

bool isWithin(const Node* node, const Node* tree) {
    for (; node; node = node->parent()) {
        if (node == tree) return true;
    }
    return false;
}

void wait(Node* dialog, bool veiled, bool screen = false) {
    // Without a window nothing is drawn, and so nothing is decoded either.
    if (!dialog || !Display::window()) return;
    // A page that its dialog made as it entered waits with the dialog, whose pictures take in the page's.
    std::erase_if(state().entries, [dialog](const Entry& entry) {
        Node* page = entry.dialog.get();
        if (entry.stage != Stage::Opened || page == dialog || !isWithin(page, dialog)) return false;
        page->setVisible(entry.visible);
        return true;
    });
    Node* owner = nullptr;
    if (!veiled) {
        // The innermost dialog that waits or stands around it.
        for (const Entry& entry : state().entries) {
            Node* around = entry.dialog.get();
            if (around && around != dialog && isWithin(dialog, around) && (!owner || isWithin(around, owner))) {
                owner = around;
            }
        }
    }
    state().entries.push_back(
        {.dialog = dialog, .visible = dialog->isVisible(), .veiled = veiled, .screen = screen, .owner = owner});
    if (screen) ++state().screensWaiting;
    dialog->setVisible(false);
    askForStep();
}

}  // namespace

void DialogPictures::opened(Node* dialog) {
    wait(dialog, true);
}

void DialogPictures::pageOpened(Node* page) {
    wait(page, false);
}

void DialogPictures::screenOpened(Node* screen) {
    wait(screen, true, true);
}

void DialogPictures::setActive(bool active) {
    state().active = active;
}

bool DialogPictures::isActive() {
    return state().active;
}

size_t DialogPictures::keptBytes() {
    size_t bytes = 0;
    std::vector<const Texture*> counted;
    for (const Entry& dialog : state().entries) {
        for (const KeptPage& page : dialog.kept) {
            for (const Texture* texture : page.loaded) {
                // What a dialog or page shown now draws is no more kept than shown.
                if (!texture->isLoaded() || contains(counted, texture) ||
                    std::ranges::any_of(state().entries, [texture](const Entry& entry) {
                        return entry.dialog.get() && contains(entry.drawn, texture);
                    }))
                    continue;
                counted.push_back(texture);
                bytes += PictureBudget::bytesOf(*texture);
            }
        }
    }
    return bytes;
}

void DialogPictures::keepLonger(const std::vector<Texture*>& textures) {
    for (Entry& dialog : state().entries) {
        for (KeptPage& page : dialog.kept) {
            if (std::ranges::any_of(page.loaded,
                                    [&textures](const Texture* texture) { return contains(textures, texture); }))
                page.shown = ++state().pagesGone;
        }
    }
}

bool DialogPictures::letLeastLatelyShownPageGo(const std::vector<Texture*>& spared) {
    const auto isSpared = [&spared](const Texture* texture) { return contains(spared, texture); };
    Entry* dialog = nullptr;
    std::vector<KeptPage>::iterator least;
    for (Entry& entry : state().entries) {
        for (auto page = entry.kept.begin(); page != entry.kept.end(); ++page) {
            if (!page->loaded.empty() && std::ranges::all_of(page->loaded, isSpared)) continue;
            if (!dialog || page->shown < least->shown) {
                dialog = &entry;
                least = page;
            }
        }
    }
    if (!dialog) return false;
    KeptPage page = std::move(*least);
    dialog->kept.erase(least);
    // What of it is spared stays kept, as a page of its own shown when this one was.
    std::vector<Texture*> staying;
    std::ranges::copy_if(page.loaded, std::back_inserter(staying), isSpared);
    if (!staying.empty())
        dialog->kept.push_back(
            KeptPage{.pictures = PictureHold(staying), .drawn = staying, .loaded = staying, .shown = page.shown});
    page.pictures = {};
    for (Texture* texture : page.loaded) {
        if (isSpared(texture)) continue;
        if (!texture->isHeld()) {
            letGo(texture);
            continue;
        }
        // A page shown now draws it: it is that page's to let go.
        for (Entry& entry : state().entries) {
            if (contains(entry.drawn, texture) && !contains(entry.waitedFor, texture)) {
                entry.waitedFor.push_back(texture);
                break;
            }
        }
    }
    return true;
}

size_t DialogPictures::waiting() {
    return std::ranges::count_if(state().entries, [](const Entry& entry) { return entry.stage != Stage::Open; });
}

double DialogPictures::finishDecoding() {
    const auto start = std::chrono::steady_clock::now();
    for (const Entry& entry : state().entries) {
        if (entry.stage == Stage::Waiting) entry.pictures.waitForDecoding();
    }
    waitForLetters();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

const std::vector<Texture*>& DialogPictures::waitedFor() {
    return state().waitedFor;
}

size_t DialogPictures::notDecodedAhead() {
    return state().notDecodedAhead;
}

void DialogPictures::forgetWaits() {
    state().waitedFor.clear();
    state().notDecodedAhead = 0;
}
