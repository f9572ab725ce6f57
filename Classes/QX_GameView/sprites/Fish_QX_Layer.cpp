/*
 * Keeps one sprite in play for each fish shown, from creation to release. Creating goes through
 * putOnTable(), which gives the sprite its fish and its place among the nodes, then through the
 * decoration, and last through start(). Freeing goes through freeObject(), which sends plain fish
 * back to the free list and drops task fish and decorated ones for good. Both ways of freeing
 * announce the fish while its shadow and decoration are still attached. The base's list of sprites
 * in play is what all searches walk.
 */
#include "QX_GameView/sprites/Fish_QX_Layer.h"

#include "QX_GameView/base/Game_QX_Helper.h"
#include "QX_GameView/sprites/TaskSprite.h"
#include "engine/actions/Actions.h"
#include "engine/widgets/DigitLabel.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/state/CGlobalUnits.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/protocol/Fish_QX_Callback.h"

using namespace engine;
using namespace FishSpace;

namespace {

// Plus the fish type.
constexpr int kOrdinaryBatchTag = 100;
// Plus the fish type, for fish whose special kind is not Ordinary.
constexpr int kSpecialBatchTag = 1000;

constexpr int kBossTag = 1001;
constexpr int kBossScoreTag = 1002;
constexpr int kLightningZOrder = 3000;
constexpr float kDecorationSpin = 180;

// What lies under a fish of a special kind: addFish_QX_Task() looks the picture up by the kind and
// scales it.
struct Decoration {
    int kind;
    const char* picture;
    float scale;
};

constexpr Decoration kDecorations[] = {
    {FishKind::Lightning, "task_10_01.png", 0.7f},    {FishKind::SetOfThree, "task_15_01.png", 1.2f},
    {FishKind::SetOfFour, "task_16_01.png", 1.2f},    {FishKind::SameBomb, "task_frame_18_01.png", 1.2f},
    {FishKind::RedBag, "task_frame_Bg_1.png", 0.88f},
};

// Main ids under which several sprites swim as one task fish. freeTaskFish() releases all parts
// when one of them is freed.
constexpr int kCompositeKinds[] = {3, 10, 14, 15, 16, 18, 20, 21, 22};

// A copy, so that the sprites can be freed while it is walked.
template <typename Test>
std::vector<Fish_QX_Sprite*> select(const Fish_QX_Layer::List& sprites, Test matches) {
    std::vector<Fish_QX_Sprite*> selected;
    for (Fish_QX_Sprite* sprite : sprites) {
        if (matches(sprite)) selected.push_back(sprite);
    }
    return selected;
}

}  // namespace

void Fish_QX_Layer::onEnter() {
    FactoryLayer::onEnter();
    Notification_QX_Center::share()->addObserver(this, "AddBossScore", &Fish_QX_Layer::UpdateBossScore);
}

void Fish_QX_Layer::onExit() {
    FactoryLayer::onExit();
    Notification_QX_Center::share()->removeObserver(this);
}

// Does nothing while no boss or no score label is in the layer.
void Fish_QX_Layer::UpdateBossScore() {
    const Node* boss = childByTag(kBossTag);
    if (auto* label = boss ? boss->childByTag<DigitLabel>(kBossScoreTag) : nullptr) {
        label->setNumber(VipLevel_QX_Helper::share()->GetBossScore());
    }
}

Fish_QX_Sprite* Fish_QX_Layer::QX_createFish(const Fish_QX_Base* fish) {
    Fish_QX_Sprite* sprite = activeObject([fish](const Fish_QX_Sprite* free) {
        // Both must match, since a free sprite of the same type but another special kind is not
        // taken.
        return free->fishType() == fish->fishType() && free->specialKind() == fish->specialKind();
    });
    if (!sprite) sprite = pushObject(Fish_QX_Sprite::create());
    // A reused sprite still has the shadow of its last life, so one is made only where it is
    // missing.
    if (!sprite->shadow() && !g_GlobalUnits.bOpenSmooth()) sprite->setShadow(Fish_QX_Sprite::create());
    if (!putOnTable(sprite, *fish, fish->specialKind() == FishKind::Ordinary)) return nullptr;
    // Needs the parent that putOnTable() gave the sprite, because the decoration is added beside
    // it.
    addFish_QX_Task(sprite);
    start(sprite);
    return sprite;
}

// Leaves the sprite standing at the start of its track: the caller has to start it, as
// createTaskFish() does.
Fish_QX_Sprite* Fish_QX_Layer::createTask(const Fish_QX_Base* fish, bool fishSprite, bool batched, bool freeOld) {
    const auto newSprite = [fishSprite] { return fishSprite ? Fish_QX_Sprite::create() : TaskSprite::create(); };
    if (freeOld) QX_freeFish(fish);
    Fish_QX_Sprite* sprite = pushObject(newSprite());
    if (!g_GlobalUnits.bOpenSmooth()) sprite->setShadow(newSprite());
    if (!putOnTable(sprite, *fish, fishSprite && batched)) return nullptr;
    // addTrack() adds the delay to the track's index, so the sprite begins that many points
    // further on, where the fish already is. It is set after putOnTable(), which hands the sprite
    // the fish's own setup.
    sprite->setDelay(fish->stepsTaken());
    return sprite;
}

Fish_QX_Sprite* Fish_QX_Layer::createTaskFish(const Fish_QX_Base* fish, Sprite* decoration, float spin) {
    Fish_QX_Sprite* sprite = createTask(fish, true, true, false);
    if (!sprite) return nullptr;
    decorate(sprite, decoration, spin, false);
    start(sprite);
    return sprite;
}

// On failure the sprite is dropped from the lists, and the callers return null.
bool Fish_QX_Layer::putOnTable(Fish_QX_Sprite* sprite, const Fish_QX_Base& fish, bool batched) {
    // The shadow goes first: its own setFishInfo() puts it on the track itself, and the fish's
    // then moves it aside by the shadow offset.
    if (sprite->shadow()) sprite->shadow()->setFishInfo(fish);
    if (!sprite->setFishInfo(fish)) {
        releaseObject(sprite);
        return false;
    }
    Node* holder = batched ? getFishBatchByFish(fish) : this;
    holder->addChild(sprite->shadow(), sprite->getFishZOrder() - 1);
    holder->addChild(sprite, sprite->getFishZOrder());
    return true;
}

// The fish of one type lie together under one node, so that they are drawn in one batch.
Node* Fish_QX_Layer::getFishBatchByFish(const Fish_QX_Base& fish) {
    // An ordinary fish of type 5 goes under tag 105 and a special one under 1005, both at z-order
    // 1000 - 50 = 950. Higher types thus lie lower.
    const int tag = fish.fishType() + (fish.specialKind() == FishKind::Ordinary ? kOrdinaryBatchTag : kSpecialBatchTag);
    if (!childByTag(tag)) addChild(Node::create(), 1000 - 10 * fish.fishType(), tag);
    return childByTag(tag);
}

// During a freeze the fish is animated but gets no path. Its missing path later tells
// pauseSwimming() to call swimming() when the freeze ends.
void Fish_QX_Layer::start(Fish_QX_Sprite* sprite) {
    if (getSkillStatus(SkillId::Freeze)) {
        sprite->play(Fish_QX_Sprite::Motion::Swim);
    } else {
        sprite->swimming();
    }
}

void Fish_QX_Layer::addFish_QX_Task(Fish_QX_Sprite* sprite) {
    const auto* found = std::ranges::find(kDecorations, sprite->specialKind(), &Decoration::kind);
    if (found == std::end(kDecorations)) return;
    Sprite* decoration = Sprite::create(found->picture);
    decoration->setScale(found->scale);
    decorate(sprite, decoration, kDecorationSpin, true);
}

// The decoration is a sibling of the fish and not its child, so it does not move with it by
// itself; the fish places it anew at each move.
void Fish_QX_Layer::decorate(Fish_QX_Sprite* sprite, Sprite* decoration, float spin, bool raise) {
    sprite->parent()->addChild(decoration);
    sprite->addTask(decoration, Fish_QX_Sprite::DecorationKind::Spinning, spin);
    changeZorder(sprite, true, raise);
}

// With the fish at z-order 50 the shadow gets 49 and the decoration 48, or 51 when it belongs
// above. Call it after addTask(), or the decoration is not yet known.
void Fish_QX_Layer::changeZorder(Fish_QX_Sprite* sprite, bool decorationBelow, bool raise) {
    if (raise) {
        sprite->addZOrder();
    } else {
        sprite->setZOrder(sprite->getFishZOrder());
    }
    if (sprite->decoration()) sprite->decoration()->setZOrder(sprite->zOrder() + (decorationBelow ? -2 : 1));
    if (sprite->shadow()) sprite->shadow()->setZOrder(sprite->zOrder() - 1);
}

// Skips a fish in state Dead, whose death is still playing; the sweep after a step takes it once
// that is over.
void Fish_QX_Layer::QX_freeFish(int mainId, int memberIndex) {
    Fish_QX_Sprite* sprite = findFish(mainId, memberIndex);
    if (sprite && sprite->status() != FishStatus::Dead) freeObject(sprite);
}

void Fish_QX_Layer::QX_freeFish() {
    const auto isDone = [](const Fish_QX_Sprite* sprite) { return sprite->freeStatus() || !sprite->parent(); };
    for (Fish_QX_Sprite* sprite : select(activeObjects(), isDone)) freeObject(sprite);
}

// The loop ends because each call takes at least the front sprite out of play. What is left among
// the children, such as batch nodes and lightning bolts, goes afterwards.
void Fish_QX_Layer::freeAllFish() {
    while (!activeObjects().empty()) freeObject(activeObjects().front());
    removeAllChildren();
}

void Fish_QX_Layer::tideFreeFish(Point front) {
    // With the front at x = 800, fish at 800 and 1100 go and one at 799 stays.
    const auto isReached = [front](const Fish_QX_Sprite* sprite) { return sprite->position().x >= front.x; };
    for (Fish_QX_Sprite* sprite : select(activeObjects(), isReached)) freeObject(sprite);
}

void Fish_QX_Layer::freeObject(Fish_QX_Sprite* sprite) {
    if (sprite->mainId() < Fish_QX_Sprite::kFirstStageFishId) return freeTaskFish(sprite);
    // These must not reach the free list, from which QX_createFish() would hand them out as plain
    // fish.
    if (sprite->decoration() || dynamic_cast<TaskSprite*>(sprite)) return releaseFish(sprite);
    // A sprite that is not in play ends here, so freeing it twice neither announces it twice nor
    // lists it twice.
    if (!FactoryLayer::freeObject(sprite, false)) return;
    // Comes before free() and reset(), which strip the sprite, so that listeners still find it
    // whole.
    announceFreed(sprite);
    sprite->free();
    sprite->reset();
    shiftFish(sprite);
}

// The main id of a task fish is also its kind, by which composites are recognised. The music
// changes when a boss goes.
void Fish_QX_Layer::freeTaskFish(Fish_QX_Sprite* sprite) {
    if (CheckManyFishCom(sprite->mainId())) {
        for (Fish_QX_Sprite* part : findFish(sprite->mainId())) releaseFish(part);
        return;
    }
    if (Game_QX_Helper::checkBoss(sprite->mainId())) Sound_QX_Helper::share()->changeBackMusic();
    releaseFish(sprite);
}

void Fish_QX_Layer::releaseFish(Fish_QX_Sprite* sprite) {
    if (!removeObject(sprite)) return;
    announceFreed(sprite);
    // Read now, because free() takes the sprite off its parent. A batch node that this leaves
    // empty is removed as well, but never the layer itself.
    Node* holder = sprite->parent();
    sprite->free();
    if (holder && holder != this && holder->childCount() == 0) holder->removeFromParent();
}

void Fish_QX_Layer::announceFreed(Fish_QX_Sprite* sprite) {
    postNotification("FreeFish", sprite);
    if (m_callback) m_callback->freeFish_QX_Callback(sprite);
}

// Trims the spare sprites of one type when there are more than maxFree, down to the minFree
// oldest. With limits of 10 and 4, the eleventh spare makes numbers 5 to 11 go. The sprite just
// freed is the newest and can be among them; it lives on until the frame ends.
void Fish_QX_Layer::shiftFish(const Fish_QX_Sprite* sprite) {
    const auto isSameType = [sprite](const Fish_QX_Sprite* free) { return free->fishType() == sprite->fishType(); };
    const std::vector<Fish_QX_Sprite*> spare = select(freeObjects(), isSameType);
    if (std::ssize(spare) <= sprite->typeInfo().maxFree) return;
    for (size_t i = std::max(sprite->typeInfo().minFree, 0); i < spare.size(); ++i) releaseObject(spare[i]);
}

// Gives the oldest in play if several sprites share both ids, as when a task sprite was made
// without freeing the old one.
Fish_QX_Sprite* Fish_QX_Layer::findFish(int mainId, int memberIndex) const {
    return findActive([=](const Fish_QX_Sprite* sprite) { return sprite->is(mainId, memberIndex); });
}

std::vector<Fish_QX_Sprite*> Fish_QX_Layer::findFish(int mainId) const {
    return select(activeObjects(), [=](const Fish_QX_Sprite* sprite) { return sprite->mainId() == mainId; });
}

std::vector<Fish_QX_Sprite*> Fish_QX_Layer::findTaskFish(int specialKind) const {
    return select(activeObjects(), [=](const Fish_QX_Sprite* sprite) { return sprite->specialKind() == specialKind; });
}

bool Fish_QX_Layer::CheckManyFishCom(int kind) {
    return std::ranges::count(kCompositeKinds, kind) > 0;
}

void Fish_QX_Layer::bulletHit(Fish_QX_Sprite* sprite) {
    if (!g_GlobalUnits.bOpenSmooth()) sprite->hitEffer(true);
}

// Draws the bolts and nothing more. The struck fish must still be in play, since its position is
// where they start.
void Fish_QX_Layer::taskFinish(int specialKind, int mainId, int memberIndex) {
    const Fish_QX_Sprite* struck = findFish(mainId, memberIndex);
    if (specialKind != FishKind::Lightning || !struck) return;
    for (const Fish_QX_Sprite* other : findTaskFish(specialKind)) {
        if (other != struck) startLightning(struck->position(), other->position());
    }
}

void Fish_QX_Layer::startLightning(Point from, Point to) {
    Sprite* bolt = addAt(Sprite::create("dian.png"), (from + to) / 2, kLightningZOrder);
    // The bolt lies midway and is stretched to span the gap: fish 400 apart and a picture 200 wide
    // give a scale of 2. The lower bound of 1 prevents a division by zero for a picture without
    // width.
    bolt->setScaleX(from.distanceTo(to) / std::max(bolt->size().width, 1.0f));
    // Rotations count clockwise, hence the minus.
    bolt->setRotation(-toDegrees((to - from).angle()));

    std::vector<Action*> flicker;
    for (Action* flip : {act::flipY(true), act::flipY(false), act::flipX(true), act::flipX(false)}) {
        flicker.insert(flicker.end(), {flip, act::delay(0.06f)});
    }
    // This flicker has no end of its own; it stops when the action below removes the bolt after
    // its two-second fade.
    bolt->runAction(act::forever(act::sequence(flicker)));
    bolt->runAction(act::sequence({act::fadeOut(2), act::removeSelf()}));
}
