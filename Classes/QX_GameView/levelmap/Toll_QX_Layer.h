// The level map: a scrolling sea chart with the twenty stops of the ladder, alone on a scene of its own.
#pragma once

#include "foundation/dialog/DialogBase.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

class Toll_QX_Layer : public DialogBase, public CLobbyData_QX_Sink {
public:
    // Replaces the running screen by the map.
    static void open();

    void onEnter() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    void addBackground();
    void autoMoveBg();
    void bindButtons();
    void UpdateUserInfo();
    void updateTollOpen();
    void QX_UpdateScollView();
    engine::Widget* QX_CreateLockCell(int level);
    void chooseLevel(int level);

    bool m_chartBuilt = false;
};
