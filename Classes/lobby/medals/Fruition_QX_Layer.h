// The medal dialog: the player's rank, the day's tasks in four tabs, and the prizes for the points of the day and of
// the week.
#pragma once

#include <vector>

#include "foundation/dialog/DialogBase.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

class Fruition_QX_Layer : public DialogBase, public CLobbyData_QX_Sink {
public:
    void onEnter() override;
    void onExit() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    void bindButtons();

    void UpdateFruition_QX_Layer();
    void QX_ShowScrollView(int tab);
    engine::Widget* QX_CreateLockCell(int row);
    void UpdateBtnTodayScore();
    void UpdateProgress();
    void updateWeekPrize();

    void FinishAllMedal();
    void claimTasks(const std::vector<int>& rows);
    void showClaimedTasks();
    void claimWeekPrize();

    int m_tab = 0;  // A MedalGroup.
};
