/*
 * Turns a catch into flying coins, taking sprites from the factory's pool and making new ones only
 * when none is free. Each coin is loaded with its counter, its score and a landing function before
 * it flies. On landing it reports its score to the table and returns to the pool.
 */
#include "QX_GameView/coins/GoldIcon_QX_Layer.h"

#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "model/common/Draw.h"
#include "server/protocol/Fish_QX_Callback.h"

using namespace engine;

namespace {

constexpr int kRowLength = 5;
constexpr int kMostInRows = 2 * kRowLength;
constexpr int kMostInBurst = 80;
constexpr Point kRowPitch{50, -60};
constexpr Size kBurstReach{220, 150};

Point randomBurstOffset() {
    const double x = 2 * drawFraction() - 1;
    const double y = 2 * drawFraction() - 1;
    return {x * kBurstReach.width, y * kBurstReach.height};
}

// The rows are centred on the fish.
Point rowOffset(int index, int count) {
    // Three coins stand at x -50, 0 and 50. With seven, both rows start at -100, the first 30
    // above the fish and the second 30 below.
    const int columns = std::min(count, kRowLength);
    return {kRowPitch.x * (index % kRowLength - (columns - 1) / 2.0), kRowPitch.y * (index / kRowLength - 0.5)};
}

}  // namespace

void GoldIcon_QX_Layer::fly(uint16_t seat, Point from, int multiple, int count) {
    if (seat >= kSeatCount) return;
    const bool burst = count > kMostInRows;
    // Beyond ten, two coins are added for every three more: 40 gives 30 icons, and the limit of 80
    // is reached at 115.
    const int icons = burst ? std::min(2 * (count - kMostInRows) / 3 + kMostInRows, kMostInBurst) : count;
    for (int i = 0; i < icons; ++i) {
        // The first coin carries the whole win and the others 0, so the total is right however
        // many icons fly.
        GoldIcon_QX_Sprite* icon = getFreeIcon(seat, i == 0 ? multiple * count : 0);
        if (burst) {
            icon->fly(from, from + randomBurstOffset());
        } else {
            icon->fly(from + rowOffset(i, count), i);
        }
    }
}

void GoldIcon_QX_Layer::QX_flyScore(uint16_t seat, Point from, int score) {
    if (seat < kSeatCount) getFreeIcon(seat, score)->simplefly(from);
}

int64_t GoldIcon_QX_Layer::getTotalScore() const {
    int64_t total = 0;
    for (const GoldIcon_QX_Sprite* icon : activeObjects()) total += icon->QX_getScore();
    return total;
}

GoldIcon_QX_Sprite* GoldIcon_QX_Layer::getFreeIcon(uint16_t seat, int score) {
    GoldIcon_QX_Sprite* icon = activeObject();
    if (!icon) icon = pushObject(GoldIcon_QX_Sprite::create());
    addChild(icon);
    icon->load(UIGame_QX_Layer::m_GoldIconPoint[seat], score, [this, icon, seat, score] {
        if (m_callback) m_callback->QX_flyOver(seat, score);
        freeObject(icon, true);
    });
    return icon;
}
