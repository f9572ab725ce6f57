// The two boards of the rank service, today's medal scores and this week's feats, and the prize of the period before.
// Each board has a rank page and a prize page.
#pragma once

#include <array>

#include "QX_GameView/ranks/RankBoard.h"
#include "foundation/dialog/DialogBase.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"
#include "foundation/net/WebclientCallback.h"

class MatchRank_QX_Dialog : public DialogBase, public WebclientCallback, public CLobbyData_QX_Sink {
public:
    void onEnter() override;
    void QX_CallBackAsyncHttpRes(const std::string& data, const std::string& url, int requestId, int error) override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    void bindButtons();
    void ShowCloseBtn();
    void ShowRankBtn(int board);
    void ShowRankDialog();
    void ShowPrizeDialog();
    engine::Widget* showPage(bool rankPage);
    void showOwnEntry(engine::Widget* page, MatchFeatRankInfo entry, std::string_view scoreName);
    // A place on the last period's board that wins a prize.
    bool winsPrize() const;
    bool canClaim() const;
    void claim();
    void onGetPrizeSuccess();
    const RankBoard& board() const { return *m_boards[m_board]; }

    std::array<std::optional<RankBoard>, 2> m_boards;
    int m_board = 0;
};
