// What the tables of both arena modes add to a fish table: time runs only while the match does, the interface keeps
// the ranking up to date, and leaving ends the match. It never becomes the active screen.
#pragma once

#include "QX_GameView/table/Table_QX_Layer.h"

class MatchState;
struct MatchEnrollInfo;

class ArenaTable : public Table_QX_Layer {
public:
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

protected:
    // The statistics count the visit under `firstRoomStatistic` plus the room.
    ArenaTable(GameScene* scene, MatchState* match, int firstRoomStatistic, int cannonStyle);

    bool isPlaying() const override;
    void onCatch(const CMD_S_CatchFish& caught) override;
    void onShot(const CMD_S_Shot& shot) override;
    void onCannonChanged(const CMD_S_ChangeCannon& change) override;

    void sendStart(LobbyRequest request, const MatchEnrollInfo* room);

private:
    void showStandings();
    void leaveMatch();
    void onExitToll();

    MatchState* m_match;
    int m_firstRoomStatistic;
    int m_cannonStyle;
};
