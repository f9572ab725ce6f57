/*
 * Gives seat players their aim and their random delays. A shot goes to the remembered fish while
 * it is in play, and otherwise to a new random one.
 */
#include "QX_GameView/seats/SeatPlayer.h"

#include "QX_GameView/cannon/Gun_QX_Layer.h"
#include "QX_GameView/sprites/Fish_QX_Layer.h"
#include "QX_GameView/table/Table_QX_Layer.h"
#include "model/common/Draw.h"

using namespace engine;

namespace {

// Fish right beside the cannons are left alone.
constexpr Rect kPlayArea{0, 30, kDesignSize.width, kDesignSize.height - 60};

// Accepts null, so the result of a lookup can be passed straight in.
bool isInPlay(const Fish_QX_Sprite* fish) {
    return fish && kPlayArea.contains(fish->position());
}

}  // namespace

void SeatPlayer::onEnter() {
    Node::onEnter();
    m_table = Table_QX_Layer::current();
}

// The second number is a spread and not an upper limit: 10 and 600 give 10 to 610 seconds.
float SeatPlayer::randomSeconds(float least, float spread) {
    return least + spread * static_cast<float>(drawFraction());
}

void SeatPlayer::fireAtTarget() {
    Fish_QX_Sprite* fish = m_table->findFish(m_target);
    if (!isInPlay(fish)) fish = findTargetFish();
    // With no fish in play, no shot is fired.
    if (fish) m_table->gunLayer()->QX_fire(m_chair, fish->position());
}

Fish_QX_Sprite* SeatPlayer::findTargetFish() {
    std::vector<Fish_QX_Sprite*> inPlay;
    std::ranges::copy_if(m_table->fishLayer()->activeObjects(), std::back_inserter(inPlay), isInPlay);
    if (inPlay.empty()) return nullptr;
    Fish_QX_Sprite* fish = inPlay[drawBelow(inPlay.size())];
    // Kept as ids and looked up again at each shot, since the fish may be gone by then.
    m_target = {fish->mainId(), fish->memberIndex()};
    return fish;
}
