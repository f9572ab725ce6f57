// Asks before the player leaves a table, and shows what staying would bring: the time bag and the next-day purse.
#pragma once

#include "foundation/dialog/DialogBase.h"

class SingleGame_QX_Layer;

class ExitGame_QX_Layer : public DialogBase {
public:
    // The table may be null. `rewardSeconds` are those left until the next time bag.
    ExitGame_QX_Layer(SingleGame_QX_Layer* table, int rewardSeconds) : m_table(table), m_seconds(rewardSeconds) {}

    void onEnter() override;

private:
    void UpdateUIInfo();
    void updateGetRewardTime();
    void leave();

    SingleGame_QX_Layer* m_table;  // On the same scene.
    int m_seconds;
};
