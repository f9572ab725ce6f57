// The lottery wheel over the table: a spin costs five tickets and stakes half of the player's coins.
// The server draws and pays; the dialog turns wheel and pointer against each other until they meet in that sector.
#pragma once

#include "foundation/dialog/DialogBase.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

class Raffle_QX_Dialog : public DialogBase, public CLobbyData_QX_Sink {
public:
    explicit Raffle_QX_Dialog(int64_t coins) : m_score(coins) {}

    void onEnter() override;
    void onExit() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    int64_t stake() const { return m_score / 2; }

    void updateLotteryNum();
    void updateBetGoldNum();
    void showStartBtn(bool shown);
    void addLights();
    void onTimeLight();

    void requestDraw();
    void start();
    void updateStop();
    void showOutcome();
    void holdShownCoins() const;

    int64_t m_score;
    int m_scoreChange = 0;
    int m_sector = 0;
    int m_lightPhase = 0;
    bool m_spinning = false;
};
