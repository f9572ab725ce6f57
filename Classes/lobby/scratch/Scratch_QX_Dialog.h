// The scratch card that steady shooting earns. Its coins are fixed beforehand, and credited once enough of the cover
// has been rubbed away; until then it cannot be closed.
#pragma once

#include "foundation/dialog/DialogBase.h"

namespace engine {
class RenderTexture;
class Sprite;
}  // namespace engine

class Scratch_QX_Dialog : public DialogBase {
public:
    // 0 is a blank.
    explicit Scratch_QX_Dialog(int coins) : m_prize(coins) {}

    void onEnter() override;
    // A card left unrubbed, as the player leaves the table, still pays its coins.
    void onExit() override;

    // The card hears every touch before its buttons do, and lets them have it too.
    void registerWithTouchDispatcher() override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;

private:
    void addCover();
    void paintCover();
    bool isClear() const;
    void resolve();

    int m_prize;
    bool m_revealPending = true;
    engine::RenderTexture* m_cover = nullptr;
    engine::Sprite* m_foil = nullptr;  // Until the cover is painted.
    bool m_painted = false;
};
