// The wish dragon's short appearance, before the bar that counts the shots to a wish.
// With a show index other than 0 it can also announce a task and show its prize.
#pragma once

#include <cstdint>

#include "foundation/dialog/DialogBase.h"
#include "lobby/prize/PrizeType.h"

class Wish_QX_Dragon : public DialogBase {
public:
    // The first that is set is shown: the coins, as a half or a double if so marked, then tickets, then skills.
    struct TaskPrize {
        int coins = 0;
        bool halfCoins = false;
        int lotteryTickets = 0;
        int skills = 0;
        int treasureTickets = 0;
        int skillBags = 0;
        bool doubleCoins = false;
    };

    explicit Wish_QX_Dragon(int showIndex = 0) : m_showIndex(showIndex) {}

    void onEnter() override;
    void onExit() override;

    // Stays a second, shrinks away towards the bar and leaves.
    void PlayWish_QX_DragonAni_Start(std::function<void()> onGone = {});

    // Flashes three lines, shows the prize, which the caller has credited, and closes.
    void PlayWish_QX_DragonAni(const TaskPrize& prize);

private:
    void TaskInfoFinish(SeaPrizeInfo prize);

    int m_showIndex;
};
