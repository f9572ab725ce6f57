// What every fish table has: the play layers, the server's fixed step, shots, collisions and the deaths of fish.
// A table only finds what touches what and plays out the replies; the server decides every kill and every coin.
// The single-player table and the two arena tables derive from it and fill in the hooks.
#pragma once

#include <span>
#include <vector>

#include "QX_GameView/base/BaseView_QX_Layer.h"
#include "engine/render/PictureHold.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"
#include "lobby/scene/Socket_QX_Sink.h"
#include "server/protocol/DataSink.h"
#include "server/protocol/Fish_QX_Callback.h"

class BG_QX_Layer;
class Bullet_QX_Layer;
class Fish_QX_Layer;
class FishBullet_QX_Sprite;
class FishNet_QX_Sprite;
class GoldIcon_QX_Layer;
class Gun_QX_Layer;
class Net_QX_Layer;
class NetGroup;
class Submarine_QX_Layer;
class UIGame_QX_Layer;

class Table_QX_Layer : public BaseView_QX_Layer,
                       public Fish_QX_Callback,
                       public Socket_QX_Sink,
                       public DataSink,
                       public CLobbyData_QX_Sink {
public:
    using FishList = std::vector<Fish_QX_Sprite*>;

    // The scene's tag for the dialog that asks before leaving, and for the offer to a player who has run dry.
    static constexpr int kLeaveDialogTag = 104;
    static constexpr int kPayOfferTag = 4399;

    // The table on the running scene, or null.
    static Table_QX_Layer* current();
    explicit Table_QX_Layer(GameScene* scene) : BaseView_QX_Layer(scene) {}

    // What the table can show: its sheets and its seabeds, loaded before it opens and kept while it stands.
    void keepPictures(engine::PictureHold sheets, engine::PictureHold seabeds) {
        m_sheets = std::move(sheets);
        m_seabeds = std::move(seabeds);
    }

    // The scene owns the layers. They are null until the table has entered.
    UIGame_QX_Layer* hud() const { return m_hud; }
    Gun_QX_Layer* gunLayer() const { return m_guns; }
    Fish_QX_Layer* fishLayer() const { return m_fish; }
    Bullet_QX_Layer* bulletLayer() const { return m_bullets; }

    Fish_QX_Sprite* findFish(FishInfo id) const;
    FishBullet_QX_Sprite* findBullet(int bulletId) const;
    FishNet_QX_Sprite* findNet(int bulletId) const;

    // Takes as many of the server's steps as have come due, then looks for collisions once.
    void update(float seconds);
    void onEnterTransitionDidFinish() override;
    // While a table stands, a dialog opened on it waits for its pictures, which the table does not keep.
    void runningChanged() override;

    void QX_createFish(FishSpace::Fish_QX_Base* fish, bool scripted) override;
    void QX_freeFish(FishSpace::Fish_QX_Base* fish) override;
    void freeFish_QX_Callback(FishSpace::Fish_QX_Base* fish) override;
    void QX_fire(uint16_t chair, engine::Point from, float angle) override;
    void QX_changeCannon(uint16_t chair, uint16_t multiple) override;

    bool QX_sendData(GameRequest sub, Payload data = {}, uint16_t chair = kOwnSeat) override;
    // Handles catches, shots, cannon changes and seats; a table passes on to it what it does not handle itself.
    void QX_onDataEvent(GameReply sub, Payload data) override;
    void QX_onScoreEvent(const ChangeScore& change) override { storeBalances(change, change.seat); }

    // The id for the next bullet of any seat.
    static uint16_t getShotID();

protected:
    // The z-orders of the layers on the scene. The seabed lies at 0.
    struct Depths {
        int fish, nets, bullets, ripple, hud, cannons, coins;
    };

    // One fish of a catch.
    struct Kill {
        uint16_t chair;
        Fish_QX_Sprite* fish;
        uint16_t multiple;
        bool doubled;
        int taskScore;  // The joint worth of the fish that died with it.
        bool byBoxBomb;

        int coinsFor(int worth) const { return worth * multiple * (doubled ? 2 : 1); }
    };

    // A table's onEnter() calls these three in turn, with its own set-up between them.
    // Starts the current level on the server and draws the own chair.
    void startLevel();
    void addPlayLayers(const Depths& depths);
    // Sits down, and adds the interface and the flying coins.
    void sitDown(const Depths& depths, Submarine_QX_Layer* submarines = nullptr);
    // Gives up the seat and stops the step. It also zeroes the current level.
    void standUp();
    // While the seat is still held, just before it is given up: what is in play and already paid for is settled.
    virtual void settleBeforeLeaving() {}

    virtual UIGame_QX_Layer* createUILayer() = 0;
    // Whether the server's time runs.
    virtual bool isPlaying() const { return true; }
    // Asked before every shot; a table that refuses also tells the player why.
    virtual bool mayFire(uint16_t chair) = 0;
    // After every step.
    virtual void freeObject();
    virtual void collision(float seconds);

    virtual void onCatch(const CMD_S_CatchFish& caught) = 0;
    // The bullet is already on its way.
    virtual void onShot(const CMD_S_Shot& shot) = 0;
    virtual void onCannonChanged(const CMD_S_ChangeCannon& change) = 0;
    virtual void deadEffect(const Kill& kill);
    // Whether the coins of this chair's catches fly across the table.
    virtual bool showsCoinsOf(uint16_t /*chair*/) const { return true; }

    // For onCatch(): deadEffect() and the score number for every listed fish that is still there.
    void playDeaths(const CMD_S_CatchFish& caught, uint16_t multiple, bool doubled);
    // For onCatch(): the column of coins beside the own seat.
    void stackCoins(const CMD_S_CatchFish& caught, uint16_t multiple, float rise = 0);
    void shakeForBigFish(const Fish_QX_Sprite& fish);

    // The live fish within reach of a point, or under a picture, in the fish layer's order.
    FishList fishNear(engine::Point point, int radius) const;
    FishList fishUnder(const engine::Node& probe) const;
    void sendGameMsgImpact(uint16_t chair, const FishList& fish, uint16_t shotId, uint8_t kind);
    // The fish that the own lock-on holds, or null.
    Fish_QX_Sprite* lockedFish() const;
    static bool isOwn(uint16_t chair);

    // Lists the fish in an impact record, as far as they fit.
    template <class Record>
    static void listFish(Record& record, const FishList& fish) {
        for (const Fish_QX_Sprite* one : fish) appendFish(record, idOf(*one));
    }
    static FishInfo idOf(const Fish_QX_Sprite& fish);

    // Calls the handler with the reply's record, unless the record is not of the handler's type.
    template <class Table, class Record>
    void withRecord(Payload data, void (Table::*handler)(const Record&)) {
        if (const Record* record = data.as<Record>()) (static_cast<Table*>(this)->*handler)(*record);
    }

    BG_QX_Layer* m_background = nullptr;
    Fish_QX_Layer* m_fish = nullptr;
    Net_QX_Layer* m_nets = nullptr;
    Bullet_QX_Layer* m_bullets = nullptr;
    Gun_QX_Layer* m_guns = nullptr;
    UIGame_QX_Layer* m_hud = nullptr;
    GoldIcon_QX_Layer* m_coins = nullptr;

private:
    void onSeatInfo(const CMD_S_UserInfo& seat);
    void launchBullet(const CMD_S_Shot& shot);
    int GetTaskScore(int kind, std::span<const FishInfo> listed) const;
    void celebrate(const Kill& kill);

    void checkBullet(FishBullet_QX_Sprite* bullet);
    Fish_QX_Sprite* checkBulletFish(const FishBullet_QX_Sprite& bullet) const;
    void checkNet(NetGroup& group);
    void SendScopeBombFish(uint16_t chair, uint16_t shotId, Fish_QX_Sprite* bomb);

    bool m_seated = false;
    double m_unsteppedMs = 0;
    engine::PictureHold m_sheets;
    engine::PictureHold m_seabeds;
};
