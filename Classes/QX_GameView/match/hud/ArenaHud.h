// What the interfaces of both arena modes share: the room's title, each seat's score and the ranking with the clock.
// It leads through the match, from the wait for the rivals to the result, and tells the table when to charge and pay.
// Nothing of the single-player interface's own set-up runs here.
#pragma once

#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "lobby/scene/Milestone.h"

class MatchState;
namespace engine {
class Widget;
}

class ArenaHud : public UIGame_QX_Layer {
public:
    void onEnter() override;
    // No spotlight on the own cannon: it would hide the countdown, after which a sign points there.
    void onEnterTransitionDidFinish() override { BaseView_QX_Layer::onEnterTransitionDidFinish(); }
    bool touchBegan(const engine::Touch&) override { return true; }
    void touchMoved(const engine::Touch&) override {}
    void touchEnded(const engine::Touch&) override {}

    void QX_drawGun(uint16_t seat) override;
    // A rival sits down. The fourth seat starts the match.
    void comeIn(uint16_t seat) override;

    virtual void QX_updatePlayerInfo();
    virtual void updateRank();
    // What every seat starts with.
    virtual uint16_t startingMultiple() const = 0;

protected:
    struct Mode {
        const char* layout;
        const char* title;  // The picture's name, with %d for the room.
        int cannonStyle;
        Milestone satDown, stayed;
    };

    ArenaHud(GameScene* scene, MatchState* match, const Mode& mode);

    virtual void QX_onMatchStart();
    // The countdown is over.
    virtual void initPlayerInfo();
    virtual void onMatchStop();

    engine::Layout* root() const { return m_root; }
    engine::Widget* scorePanel(int seat) const;
    // From 0, for the first place.
    engine::Widget* rankRow(size_t place) const;
    // Shows the widget, coming from so far to the right of where it stands.
    static void slideIn(engine::Widget* widget, float distance);

private:
    void addLayout();
    void QX_initRank();
    void pointAtOwnSeat();

    MatchState* m_match;
    Mode m_mode;
    engine::Layout* m_root = nullptr;
};
