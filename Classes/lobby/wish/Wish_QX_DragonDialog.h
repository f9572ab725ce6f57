// A wish to the dragon: the player asks for coins, props or anything, or is taken to after five seconds. A highlight
// then runs over the prizes that are still open today and stops on the one that is drawn.
#pragma once

#include <vector>

#include "activity/wishdragon/Wish_QX_DragonHelper.h"
#include "foundation/dialog/DialogBase.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

class Wish_QX_DragonDialog : public DialogBase, public CLobbyData_QX_Sink {
public:
    void onEnter() override;
    // A wish not yet paid, as the player leaves the table, is made and paid without its pop-up.
    void onExit() override;

private:
    void initPrizeInfo();
    void highlight(int prize);

    void autoLottery() { wish(kWishRandom); }
    void wish(WishKind kind);
    void startMoveAni(WishKind kind);
    void move();
    void moveOver();
    void pay();

    std::vector<int> m_candidates;
    int m_drawn = 0;
    int m_stepsLeft = 0;
    size_t m_position = 0;  // Of the highlight among the candidates.
    float m_interval = 0;
    bool m_paid = false;
};
