// Pick one of six red bags: they show the prizes they may hold, turn face down and shuffle, and the player picks
// one, or chance does after five seconds. The picked bag bursts open with the prize that the server drew and paid as
// the bags came: a red bag won at the table, or a draw of the sea lottery for its rooms, paid with its tickets.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "foundation/dialog/DialogBase.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"
#include "lobby/prize/PrizeType.h"

struct RedBagReply;

class TimeBag_QX_Reward : public DialogBase, public CLobbyData_QX_Sink {
public:
    static constexpr int kBags = 6;
    static constexpr engine::Point kMiddle{422, 268};

    static TimeBag_QX_Reward* create() { return engine::make<TimeBag_QX_Reward>(); }

    // The room of the table, or the sea lottery's grade + 10.
    explicit TimeBag_QX_Reward(int room = 0) : m_iRoom(room) {}
    void SetRoom(int room) { m_iRoom = room; }

    void onEnter() override;
    void onExit() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

    // What the face-up bag of the slot shows in the room.
    static std::string_view prizePictureOf(int slot, int room);
    // The one line that the prize pop-up shows for a red bag; a count of 0 when it holds nothing.
    static SeaPrizeInfo redBagPrize(const RedBagReply& bag);

private:
    // Shows the bags, face up, once the draw has landed (or where there is none to wait for).
    void comeOut();
    // Each bag's prize on its face.
    void showPrizes();
    void ToStep1();
    void ToStep2();
    void ClickCardTime();
    void BagMove(int index);
    void MoveFinish(engine::Node* bag);
    void OpenBagFinish();
    void GiveUpWaiting();
    void draw();
    void showDraw();
    void setBagsTouchable(bool touchable);
    bool inSeaLottery() const;

    std::array<int, kBags> m_aBagSlot{0, 1, 2, 3, 4, 5};
    int m_iRoom;
    bool m_bPicked = false;
    bool m_bAsked = false;
    bool m_bCome = false;  // The bags have shown.
    bool m_bOpened = false;
    bool m_bLeft = false;                  // Left the screen before the bag opened.
    std::optional<int> m_drawn;            // The sea lottery's result, once its commit has landed.
    std::optional<SeaPrizeInfo> m_redBag;  // What the red bag holds, once its commit has landed.
};
