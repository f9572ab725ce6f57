// The store's pictures decoded ahead at a table, so that the store shows within a frame or two of its tap, as the
// lobby's dialogs do, rather than waiting for the worker to decode its sheets after the tap (4.4 MB, some 40 ms of
// the worker). They are asked for once the table stands with no dialog over it, within PictureBudget, and again after
// each dialog has gone (the store's own, which the table frees as it closes). While the activities' hub stands they
// go: its pages are wanted more lately, and the table's peak is the hub open with them decoded beside it, a few MB
// under 300. A page of the hub that opens the store has the hub ask for them again, after its other pages. The first
// top-up's offer comes before them, while it is not bought: its button at the table opens it, and it opens the store
// as it is turned down.
// The activities' hub, which its button opens at the table, and the game menu, the same way once the store's are
// asked for (the hub's sheet and its first page's, 3.7 MB, some 25 ms of the worker, which a loaded machine made 3 to 5
// frames; the menu's sheet, a frame or two); they go while any dialog stands, so that nothing waits decoded beside a
// dialog shown, and the hold of the one that opens keeps what it waits for.
#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "foundation/dialog/PicturesAhead.h"

class StoreAhead : public engine::Node {
public:
    void onEnter() override;
    void onExit() override;

private:
    void look(float);

    void lookForHub(bool dialogStands);

    PicturesAhead m_ahead;
    std::vector<engine::Texture*> m_pictures;  // What the store's layouts drew once built.
    int m_partsAsked = 0;
    PicturesAhead m_hubAhead;
    std::vector<engine::Texture*> m_hubPictures;  // What the hub's, its first page's and the menu's layouts drew.
    int m_hubPartsAsked = 0;
    bool m_hubForgotten = false;  // While a dialog stands.
    bool m_forgotten = false;     // While the hub stands.
};
