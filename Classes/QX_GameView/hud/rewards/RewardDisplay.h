// Keeps the free rewards in view: the time bag and its countdown, the next-day purse, the relief coins for a player
// who has run dry, the offer button, and the red dots on whatever has something to collect.
#pragma once

#include "foundation/ui/ObservingLayer.h"

class RewardDisplay : public ObservingLayer {
public:
    explicit RewardDisplay(Node* layout) : m_layout(layout) {}
    void onEnter() override;

    // Starts the wait for the next time bag.
    void UpdateRewardBagTime();
    int bagSeconds() const { return m_bagSeconds; }
    bool isBagReady() const;

    void togglePurse();
    void closePurse();
    // A purse that hovers over its button, and shakes when it can be taken.
    void UpdateMorrowPurseAni();

    void setReliefSeconds(int seconds) { m_reliefSeconds = seconds; }
    int reliefSeconds() const { return m_reliefSeconds; }
    void ShowFreeTimeInfo(bool ready);
    bool showsRelief() const { return m_layout->get("Relief")->isVisible(); }
    void GetFreeScoreOver();

    // The first-pay offer until the player has paid, the gift bags after that.
    void updateOffers();
    void updateHints();

private:
    void RemainGetRewardTime();
    void awaitNewDay();
    void UpdateRedBagAni(bool ready);
    void UpdateFreeTime();
    void onUpdateNewStoreHint();
    void showDot(std::string_view button, bool shown);

    Node* m_layout;
    int m_bagSeconds = 0;
    int m_reliefSeconds = 0;
    bool m_reliefReady = false;
    bool m_purseOpen = false;
};
