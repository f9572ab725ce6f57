// The help page of fish worths: every fish of the level that is being played, and its boss, each swimming in its
// cell with what it pays for each coin of the shot, the most valuable first.
#pragma once

#include <vector>

#include "lobby/help/FishHelpPage.h"
#include "server/sim/SingleFishInfo.h"

class FishHelp_QX_Icon : public FishHelpPage {
public:
    static constexpr int kColumns = 6;
    static constexpr float kPitch = 145;
    static constexpr float kInnerWidth = 860;
    static constexpr float kLeftMargin = 9;

    explicit FishHelp_QX_Icon(SingleGame_QX_Layer* table = nullptr)
        : FishHelpPage("Tidelorn_FishHelpIcon.json", table) {}

    // The level's fish types by type, with the task fish before the first that is worth as much or more.
    void QX_UpdateLayer();
    void AddFish_QX_LayerIcon();
    const std::vector<FishSpace::SingleFishInfo>& fishTypes() const { return m_fishTypes; }

    static void insertTaskFish(std::vector<FishSpace::SingleFishInfo>& types, const FishSpace::SingleFishInfo& task);
    // Rows kPitch apart, down to the bottom of the last one.
    static float innerHeight(size_t count, float cellHeight);

protected:
    void fill() override;

private:
    std::vector<FishSpace::SingleFishInfo> m_fishTypes;
};
