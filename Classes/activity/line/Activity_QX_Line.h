// The line card's page: the fifteen cells, the best prize that they hold now, and its claim.
#pragma once

#include <string_view>

#include "activity/line/Activity_QX_LineHelper.h"
#include "activity/page/ActivityPage.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

class Activity_QX_Line : public ActivityPage, public CLobbyData_QX_Sink {
public:
    static constexpr std::string_view kLayout = "Tidelorn_ActivityLine.json";

    Activity_QX_Line() : ActivityPage(kActivityLine) {}

    void QX_UpdateInfo();

    void onEnter() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    void showCell(int cell);
    void showBestPrize();
    void QX_ClickCard(int cell);
    void QX_DialogConfirm();

    LineClaim m_claim;
    // The day of the period that the cells show.
    int m_shownDay = -1;
};
