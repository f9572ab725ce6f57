// The holiday hunt's page: the five kill counters of the current stage, and the ring of stages with their boxes.
#pragma once

#include <string_view>

#include "activity/page/ActivityPage.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

namespace engine {
class ProgressTimer;
}

class Activity_QX_FishOverlord : public ActivityPage, public CLobbyData_QX_Sink {
public:
    static constexpr std::string_view kLayout = "Tidelorn_ActivityFishOverlord.json";

    Activity_QX_FishOverlord() : ActivityPage(kActivityFishOverlord) {}

    void onEnter() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    void bindButtons();
    void UpdateActivity_QX_FishOverlord();
    void showCounters();
    void showStage(int stage);
    void showBigBox();
    void claimStage(int stage);
    void buyKill(int counter);

    engine::ProgressTimer* m_stagesDone = nullptr;  // A child of the layout.
};
