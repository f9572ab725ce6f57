// The day's eight online-time coin bags in a row: taken ones are stamped, the next one glows once its wait has run
// out, and a tap on it claims its coins. The table opens it while a bag is still on its way.
#pragma once

#include "foundation/dialog/DialogBase.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

class UIGame_QX_Layer;

class Time_QX_Rewards : public DialogBase, public CLobbyData_QX_Sink {
public:
    static constexpr int kGuideLineTag = 300;  // Plus the index of the bag that it leaves.
    static constexpr int kGlowTag = 200;

    static Time_QX_Rewards* create() { return engine::make<Time_QX_Rewards>(); }

    // The seconds until the next bag, as the table counts them; below 0 when no wait runs at the table yet.
    void SetRemainTime(int seconds);
    int remainTime() const { return m_iRemainTime; }

    void onEnter() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

    // The first battle interface below the node, children before their own children; null when there is none.
    static UIGame_QX_Layer* getForUIGame_QX_Layer(engine::Node* node);

private:
    void claim();
    void RemainGetRewardTime();
    void QX_UpdateInfo();
    void showClock();
    void onClaimed(int coins);
    // Where the bags, their guide lines and the won coins stand.
    engine::Node* bagRow() const;

    int m_iRemainTime = 0;
    bool m_bAllTaken = false;  // Shown so, until the next day begins.
    bool m_bAsked = false;     // Until the answer comes; a bag that the table claims itself is the table's.
};
