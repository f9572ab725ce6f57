// The digging game's board: a drill walks to where the player taps, and every new cell costs a dig and may hold a find.
// It opens with the select dialog, and only that dialog's close button closes it.
#pragma once

#include <deque>

#include "QX_GameView/QX_DrillGame/DrillField.h"
#include "foundation/dialog/DialogBase.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

namespace engine {
class Skeleton;
}
struct DrillStartReply;

class Drill_QX_Layer : public DialogBase, public CLobbyData_QX_Sink {
public:
    void onEnter() override;
    void onExit() override;
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override;

private:
    void resetInterface();
    void layEarth();
    void bindOverlay();
    void showTip(int slot);
    void QX_updateUI();
    void updateBag();

    void startGame(const DrillStartReply& start);
    void walkTo(engine::Point touch);
    void takeStep();
    void drillMove(engine::Point way, bool moving);
    void playDetritus(DrillPoint cell);
    void collectMarker(DrillPoint cell);
    void detritusFinish(DrillPoint cell);
    void subHp();

    DrillField m_field;
    std::deque<DrillPoint> m_path;
    engine::Ref<engine::Layout> m_overlay;
    engine::WeakRef<engine::Skeleton> m_drill;
    engine::Point m_lastWay;
    int m_digsLeft = 0;
    int m_time = 0;
    bool m_running = false;
    bool m_ready = false;  // Taps are taken: the drill stands still.
};
