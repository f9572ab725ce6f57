// The banners that rise over the table when a medal task or a step of the R-score task is done, and the prizes that
// then fly to the own seat. Medal tasks that are done together are announced on one banner.
#pragma once

#include <deque>
#include <string>

#include "foundation/ui/ObservingLayer.h"
#include "model/medal/MedalInfo.h"

class UIGame_QX_Layer;
namespace engine {
class Layout;
}

struct MedalTaskFinishInfo {
    MedalKind kind;
    int32_t value;

    // What was done, in the player's words.
    std::string text() const;
};

class AchievementBanners : public ObservingLayer {
public:
    AchievementBanners(UIGame_QX_Layer* hud, const engine::Layout* layout) : m_hud(hud), m_layout(layout) {}
    void onEnter() override;

private:
    void QX_onMedalFinish(const Notification& task);
    void UpdateMoveFrutionTaskFinish();
    void PlayFrutionTaskAni();
    void onRTaskFinish(const Notification& count);
    void cutMedals();
    engine::Node* raiseBanner(const std::string& text, const char* icon, std::function<void()> onEnd);

    UIGame_QX_Layer* m_hud;
    const engine::Layout* m_layout;
    std::deque<MedalTaskFinishInfo> m_queue;  // Done, and not shown yet.
    std::deque<MedalTaskFinishInfo> m_shown;  // On the banner that rises now.
    bool m_medalsWaiting = false;             // Their moment has been asked for.
    engine::WeakRef<engine::Node> m_banner;
    engine::WeakRef<engine::Node> m_badge;
};
