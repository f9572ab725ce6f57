// The match tasks' page: today's four tasks of the second arena mode, and their prizes.
#pragma once

#include <string_view>

#include "activity/page/ActivityPage.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

class Activity_QX_Match_New : public ActivityPage, public CLobbyData_QX_Sink {
public:
    static constexpr std::string_view kLayout = "Tidelorn_ActivityMatch_New.json";

    Activity_QX_Match_New() : ActivityPage(kActivityMatchTasks) {}

    void onEnter() override;

private:
    void QX_UpdateActivityTime() override;
    void QX_updateUI();
    void QX_getPrize(int task);
};
