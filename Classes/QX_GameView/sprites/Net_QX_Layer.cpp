/*
 * Opens the nets of a hit and takes them back when they are done. bulletHit places the nets
 * through createNet, which reuses a spare one where it can, and ties them into one group under the
 * bullet's seat and id. The groups hold bare pointers to nets they do not own, so a group must be
 * gone before its nets are freed.
 */
#include "QX_GameView/sprites/Net_QX_Layer.h"

#include "QX_GameView/base/Game_QX_Helper.h"
#include "QX_GameView/sprites/FishBullet_QX_Sprite.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/state/CGlobalUnits.h"
#include "server/core/Fishes_QX_ManageServer.h"

using namespace engine;

namespace {

constexpr float kNetScale = 1;
constexpr float kNetDistance = 44;
constexpr Color kSkillColor{255, 0, 0};

// Where the nets lie around the hit, in degrees from the bullet's heading; a single one lies on it.
constexpr int kMaxNets = 4;
constexpr float kNetAngles[kMaxNets][kMaxNets] = {{0}, {-90, 90}, {-60, 60, 180}, {-45, 45, 135, 225}};

}  // namespace

void Net_QX_Layer::onExit() {
    m_groups.clear();
    FactoryLayer::onExit();
}

void Net_QX_Layer::bulletHit(const FishBullet_QX_Sprite* bullet) {
    // Four barrels give a count of 3, so the nets lie at -60, 60 and 180 degrees from the bullet's
    // heading, 44 units from the hit. One barrel opens no net.
    const int count = getPipeCount() - 1;
    if (count < 1 || count > kMaxNets) return;

    std::vector<FishNet_QX_Sprite*> nets;
    for (int i = 0; i < count; ++i) {
        const float angle = toRadians(bullet->rotation() + kNetAngles[count - 1][i]);
        nets.push_back(createNet(bullet, bullet->position() + Point(0, count == 1 ? 0 : kNetDistance).rotated(-angle)));
    }
    m_groups.emplace_back(bullet->seat(), bullet->bulletId(), std::move(nets));

    if (bullet->seat() == g_GlobalUnits.m_ownSeat && m_soundGate.pass(this)) {
        Sound_QX_Helper::share()->playNet(bullet->multiple());
    }
}

FishNet_QX_Sprite* Net_QX_Layer::createNet(const FishBullet_QX_Sprite* bullet, Point position) {
    FishNet_QX_Sprite* net = activeObject();
    if (!net) net = pushObject(FishNet_QX_Sprite::create());
    addAt(net, position);

    // A reused net has served another bullet, so its picture, colour and info are all set again.
    const bool skillRuns = getSkillStatus(SkillId::LockOn) || getSkillStatus(SkillId::Freeze);
    net->setPicture(Game_QX_Helper::GetFishNetName(bullet->seat(), bullet->doubled()));
    net->setColor(skillRuns && bullet->seat() == g_GlobalUnits.m_ownSeat ? kSkillColor : kWhite);
    net->SetNetInfo(bullet->bulletId(), bullet->multiple(), bullet->doubled(), kNetScale);
    net->play();
    return net;
}

void Net_QX_Layer::freeNet() {
    const auto isFinished = [](const FishNet_QX_Sprite* net) { return net->checkOut(); };
    // One finished net ends its whole group; the other nets stay until they finish too.
    std::erase_if(m_groups, [&](const NetGroup& group) { return std::ranges::any_of(group.nets(), isFinished); });
    while (FishNet_QX_Sprite* net = findActive(isFinished)) freeObject(net, true);
}

FishNet_QX_Sprite* Net_QX_Layer::findNet(int bulletId) const {
    return findActive([=](const FishNet_QX_Sprite* net) { return net->ownerId() == bulletId; });
}
