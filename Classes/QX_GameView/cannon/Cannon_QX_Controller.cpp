/*
 * Opens and closes a fan of buttons at the player's own cannon: minimum, maximum and, for a
 * multiple above kMaxCannonMultiple, a lock. QX_changeCannon compares the lock button on the hud
 * with what the cannon needs, and showMoreMulity calls fanOut or foldUp only when m_shown changes.
 */
#include "QX_GameView/cannon/Cannon_QX_Controller.h"

#include "QX_GameView/cannon/Gun_QX_Layer.h"
#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "engine/Engine.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "server/protocol/GameRecords.h"

using namespace engine;

namespace {

struct FanButton {
    int tag;
    const char* picture;
};

constexpr std::array<FanButton, 3> kButtons{{{Cannon_QX_Controller::kMinButtonTag, "bt_min_pp.png"},
                                             {Cannon_QX_Controller::kMaxButtonTag, "bt_max_pp.png"},
                                             {Cannon_QX_Controller::kLockButtonTag, "bt_lock_pp.png"}}};
constexpr float kPitch = 100;
constexpr float kRise = 150;
constexpr int kFanAction = 256;

}  // namespace

void Cannon_QX_Controller::QX_changeCannon(bool hide, uint16_t cannon) {
    const bool locked = cannon > kMaxCannonMultiple;
    const Node* lockButton = m_hud->childByTag(kLockButtonTag);
    if (lockButton && locked) {
        // While the fan action runs, the lock button may not have reached its final place, so no
        // tip is put there yet.
        if (!lockButton->hasAction(kFanAction)) {
            m_hud->addTip(lockButton->position(), FileString::getStringByID(StringId::kUnlockCannonTip));
        }
    } else if (lockButton || locked) {
        if (lockButton) m_hud->removeChildByTag(UIGame_QX_Layer::kTipTag);
        // An open fan now has the wrong set of buttons. Folding it resets m_shown; otherwise the
        // call below would see no change and leave the old set standing.
        showMoreMulity(false, false);
    }
    showMoreMulity(!hide, locked);
}

void Cannon_QX_Controller::showMoreMulity(bool show, bool withLock) {
    if (std::exchange(m_shown, show) == show) return;
    if (show) return fanOut(withLock);
    foldUp();
}

void Cannon_QX_Controller::fanOut(bool withLock) {
    const int count = withLock ? 3 : 2;
    for (int i = 0; i < count; ++i) {
        Node* button = m_hud->QX_CustomButton(kButtons[i].picture, Gun_QX_Layer::GetSelfBasePoint(), kButtons[i].tag);
        m_hud->addChild(button);
        // Centres the row on the cannon: two buttons land at -50 and 50, three at -100, 0 and 100.
        const Point offset{kPitch * (i - (count - 1) / 2.0), kRise};
        button->runAction(act::sequence({act::moveBy(1, offset, ease::elasticOut(0.4f)), act::delay(0.15f)}),
                          kFanAction);
    }
}

// A button on its way back gives up its tag, so that a new fan can open at once.
void Cannon_QX_Controller::foldUp() {
    for (const FanButton& entry : kButtons) {
        Node* button = m_hud->childByTag(entry.tag);
        if (!button) continue;
        button->setTag(kNoTag);
        // Ends an outward move that is still running, which would otherwise compete with the way
        // back.
        button->stopAllActions();
        button->runAction(act::sequence({act::moveTo(0.1f, Gun_QX_Layer::GetSelfBasePoint()), act::removeSelf()}));
    }
}
