// A column of coins that grows beside a seat after a catch, with the winnings on top. The columns stand in a row,
// which the interface moves on step by step until each fades out.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Node.h"

class Gold_QX_Superposition : public engine::Node {
public:
    // It joins the parent, at that depth, and the row.
    static Gold_QX_Superposition* create(Node* parent, int zOrder);
    void initInfo(uint16_t seat, int coins, int value, engine::Point foot);

    static int Count() { return static_cast<int>(m_vcGold.size()); }
    // The foot of the next column, while there is one before it.
    static engine::Point GetLastPosition();
    static void moveAll();
    // Forgets the row and leaves its nodes alone.
    static void releaseAll() { m_vcGold.clear(); }

private:
    void toTop(Node* topCoin, int value, bool second);
    // Lifts the label clear of its neighbours' labels, which it would otherwise print over.
    void liftClearOfNeighbours(Node* label) const;
    // False when the column has reached the row's end and fades out.
    bool move();

    static inline std::vector<engine::WeakRef<Gold_QX_Superposition>> m_vcGold;
    static inline float m_iGoldDistance = 30;
    static inline bool m_bColor = false;

    engine::Point m_foot;  // Where it stands once its step is done.
    engine::WeakRef<Node> m_label;
};
