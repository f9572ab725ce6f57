// A column of coins that grows beside a seat after a catch, with the winnings on top. The columns stand in a row,
// which the interface moves on step by step until each fades out. A number is wider than its column, so each stands
// at the lowest height where it is clear of its neighbours' coins and numbers; and a column keeps out of what the
// interface names (its panels, a big catch's plate): it goes rather than stand there.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class DigitLabel;
}

class Gold_QX_Superposition : public engine::Node {
public:
    static constexpr float kStep = 30;               // Between columns, and of each move of the row.
    static constexpr float kRowEndFromCentre = 350;  // Where a column fades, from the middle of the screen.
    static constexpr float kStepSeconds = 0.2f;

    // It joins the parent, at that depth, and the row.
    static Gold_QX_Superposition* create(Node* parent, int zOrder);
    void initInfo(uint16_t seat, int coins, int value, engine::Point foot);

    static int Count() { return static_cast<int>(m_vcGold.size()); }
    // The foot of the next column, while there is one before it.
    static engine::Point GetLastPosition();
    // Each column steps on; one that has reached the row's end, or would step into one of these, fades out.
    static void moveAll(const std::vector<engine::Rect>& keepOut = {});
    // Columns that stand in one of these go at once, as what comes there covers them.
    static void clearOf(const std::vector<engine::Rect>& keepOut);
    // Forgets the row and leaves its nodes alone.
    static void releaseAll() { m_vcGold.clear(); }

    // What a column with these winnings, standing there, may cover once grown, its number at the highest that the row
    // lifts it to: for the interface to see whether there is room for it.
    static engine::Rect reach(engine::Point foot, int value);
    // What a column that has left the row covers while it fades; nothing for one in the row.
    std::optional<engine::Rect> fadingArea() const;

private:
    static void layOutNumbers();
    engine::Rect coinsArea() const;
    engine::Rect numberArea() const;
    bool standsIn(const std::vector<engine::Rect>& keepOut) const;
    void toTop(Node* topCoin);
    // False when the column has reached the row's end, or the next step would take it into `keepOut`, and it fades.
    bool move(const std::vector<engine::Rect>& keepOut);
    void fadeOut();

    static inline std::vector<engine::WeakRef<Gold_QX_Superposition>> m_vcGold;
    static inline float m_iGoldDistance = 30;
    static inline bool m_bColor = false;

    engine::Point m_foot;     // Where it stands once its step is done.
    float m_coinsHeight = 0;  // Or the spinning coin's, which is more for a few coins.
    bool m_fading = false;
    engine::WeakRef<engine::DigitLabel> m_label;
};
