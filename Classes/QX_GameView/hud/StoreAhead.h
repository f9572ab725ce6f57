// The store's pictures decoded ahead at a table, so that the store shows within a frame or two of its tap, as the
// lobby's dialogs do, rather than waiting for the worker to decode its sheets after the tap (4.4 MB, some 40 ms of
// the worker). They are asked for once the table stands with no dialog over it, within PictureBudget, and again after
// each dialog has gone (the store's own, which the table frees as it closes). While the activities' hub stands they
// go: its pages are wanted more lately, and the table's peak is the hub open with them decoded beside it, a few MB
// under 300. A page of the hub that opens the store has the hub ask for them again, after its other pages.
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

    PicturesAhead m_ahead;
    std::vector<engine::Texture*> m_pictures;  // What the store's layouts drew once built.
    int m_partsAsked = 0;
    bool m_forgotten = false;  // While the hub stands.
};
