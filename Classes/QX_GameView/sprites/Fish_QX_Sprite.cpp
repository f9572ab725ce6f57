/*
 * Shows one fish and carries its shadow and decoration along. setFishInfo() gives the sprite its
 * type and track, swimming() starts animation, path and spin, and pauseSwimming() halts and
 * resumes them. The path's end sets SwumOut and the end of the death DeathOver. The actions work
 * through the overridden setters at the end, which pass changes on to the shadow and the
 * decoration and mark the hit circles stale. GetCurrentPoints() works the circles out again when
 * they are next asked for.
 */
#include "QX_GameView/sprites/Fish_QX_Sprite.h"

#include "QX_GameView/sprites/TopMulity.h"
#include "engine/actions/Actions.h"
#include "foundation/geometry/Vector_QX_Helper.h"
#include "server/sim/SimTime.h"

using namespace engine;
using namespace FishSpace;

namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr float kDeathSeconds = 2;
constexpr float kStruggleSpeed = 4;
constexpr float kHitSeconds = 0.4f;
constexpr uint8_t kShadowOpacity = 100;
constexpr Color kDeathColor{255, 50, 50};
constexpr int kBossNumberTag = 1002;

// Task fish, by main id, that the rules single out.
constexpr int kBombableTaskFish = 2;
constexpr int kSideLabelTaskFish = 11;
constexpr int kMaxBombableWorth = 99;

// Fades a fish and its shadow together, each from the opacity that it has to its own.
struct FadeWithShadow {
    // Reads the opacities when the fade starts, so a fish that is partly faded goes on from there
    // without a jump.
    void begin(Node& node) {
        const auto& fish = static_cast<const Fish_QX_Sprite&>(node);
        from = fish.opacity();
        if (const Fish_QX_Sprite* shadow = fish.shadow()) shadowFrom = shadow->opacity();
    }
    void update(Node& node, float share) const {
        auto& fish = static_cast<Fish_QX_Sprite&>(node);
        fish.setOpacity(mixByte(from, to, share));
        if (Fish_QX_Sprite* shadow = fish.shadow()) shadow->setOpacity(mixByte(shadowFrom, shadowTo, share));
    }

    // These two must stay first: fadeWithShadow() fills them by position and leaves the others to
    // begin().
    uint8_t to = 0, shadowTo = 0;
    uint8_t from = 0, shadowFrom = 0;
};

Action* fadeWithShadow(float seconds, uint8_t opacity, uint8_t shadowOpacity) {
    return make<Action>(std::vector{Step::tween(seconds, {}, FadeWithShadow{opacity, shadowOpacity})});
}

// In from the opacities that the fish and its shadow have, and out again as the path ends.
Action* fadeAlong(const CardinalRotation* path) {
    // A path of 10 seconds gives half a second in, 9 of full opacity and half a second out. Below
    // one second there is no pause between the fades, and together they outlast the path.
    const float between = std::max(0.0f, path->duration() - 2 * kFadeSeconds);
    return act::sequence(
        {fadeWithShadow(kFadeSeconds, 255, kShadowOpacity), act::delay(between), fadeWithShadow(kFadeSeconds, 0, 0)});
}

}  // namespace

// Prepares a new or reused sprite for a fish, without starting it. False when the type or track is
// unknown; position, path and reach are then left as they were.
bool Fish_QX_Sprite::setFishInfo(const Fish_QX_Base& fish) {
    FishSetup start = fish.setup();
    start.startIndex = -1;
    const bool known = SetFishInfo(start);
    // setRotation() and follow() go by this copy.
    m_turnsByItself = spins();
    if (!known) return false;
    setWorth(fish.worth());
    // No path means that the fish has not begun to swim, which pauseSwimming() relies on.
    m_path = nullptr;
    m_circlesStale = true;
    // GetCurrentPoints() rounds the centres to whole numbers, which shifts them by less than this.
    constexpr float kRounding = 1;
    m_reach = 0;
    for (const CollisionPoint& circle : typeInfo().circles) {
        const float centre = Point(circle.x, circle.y).length();
        // The radius about the position that holds all hit circles, however the fish is turned. A
        // circle at (30, 40) with radius 20 gives 50 + 20 + 1 = 71.
        m_reach = std::max(m_reach, centre + static_cast<float>(circle.r) + kRounding);
    }
    if (const TrackPoint* first = m_track.GetNextTrackPoint(true)) setPosition(placeOf(*first));
    return true;
}

void Fish_QX_Sprite::reset() {
    // Cleared before the flips below, which would otherwise be passed on to the old decoration.
    m_decoration = nullptr;
    m_decorationOffset = {};
    m_linkedNode = nullptr;
    setColor(m_isShadow ? kBlack : kWhite);
    setOpacity(m_isShadow ? kShadowOpacity : 255);
    setFlipX(false);
    setFlipY(false);
    if (m_shadow) m_shadow->reset();
}

// Takes the fish and its companions off the screen. The shadow stays attached for the next life in
// the free list, whereas the decoration is given up.
void Fish_QX_Sprite::free() {
    if (m_shadow) m_shadow->removeFromParent();
    if (m_decoration) m_decoration->removeFromParent();
    m_decoration = nullptr;
    m_path = nullptr;
    removeFromParent();
}

bool Fish_QX_Sprite::swimming() {
    if (!play(Motion::Swim)) return false;
    // The path's fade starts from the opacity found, so from zero the fish and its shadow appear
    // gradually.
    setOpacity(0);
    if (m_shadow) m_shadow->setOpacity(0);
    addTrack(true);
    if (checkFlip()) mirror();
    addRotationAction();
    return true;
}

void Fish_QX_Sprite::mirror() {
    setFlipX(true);
    if (FishKind::paysRScore(specialKind())) setFlipY(true);
    if (Node* number = childByTag(kBossNumberTag); number && specialKind() == FishKind::Boss) number->setRotation(-90);
}

// A fish that turns by itself turns its shadow too, each from where it stood.
void Fish_QX_Sprite::addRotationAction() {
    if (!spins()) return;
    // For a fish that spins, frameNumber is its speed in degrees per second, and the sign gives
    // the direction. With 12, a turn takes 360 / 12 = 30 seconds; with -12 it is -360 / -12, again
    // 30, but the other way round.
    const float turn = typeInfo().frameNumber < 0 ? -360 : 360;
    const float shadowFrom = m_shadow ? m_shadow->rotation() : 0;
    const auto turnBy = [this, turn, from = rotation(), shadowFrom](float share) {
        // The base's setter is called directly, because the fish's own ignores any rotation while
        // it turns by itself.
        Sprite::setRotation(from + share * turn);
        m_circlesStale = true;
        if (m_shadow) m_shadow->Sprite::setRotation(shadowFrom + share * turn);
    };
    stopAction(kSpinAction);
    runAction(act::forever(act::tween(turn / typeInfo().frameNumber, turnBy)), kSpinAction);
}

// Swimming and dying use the same animation. If it is missing or empty, the fish is reported as
// faulty and nothing starts.
bool Fish_QX_Sprite::play(Motion motion) {
    const Animation* animation = Pictures::animation(typeInfo().animationName);
    if (!animation || animation->frames.empty()) {
        errorFish();
        return false;
    }
    if (motion == Motion::Swim) {
        loopAnimation(animation);
        setScale(fishScale());
    } else {
        playDeath(animation);
    }
    return true;
}

void Fish_QX_Sprite::loopAnimation(const Animation* animation) {
    setPicture(animation->frames.front());
    stopAction(kAnimationAction);
    runAction(act::forever(act::animate(animation)), kAnimationAction);
}

void Fish_QX_Sprite::playDeath(const Animation* animation) {
    // Without the path, SwumOut can no longer be set during the death, and without the hit's tint
    // the death colour stays. The spin is left running.
    for (int tag : {kPathAction, kAnimationAction, kHitAction}) stopAction(tag);
    // Enough repeats to fill the two seconds: an animation of 1 second, played four times as fast,
    // needs 8, and one more covers the fraction that the cast cuts off.
    const int struggles = static_cast<int>(kDeathSeconds * kStruggleSpeed / animation->duration()) + 1;
    Action* struggle = act::repeat(act::animate(animation, kStruggleSpeed), struggles);
    runAction(act::sequence({act::spawn({struggle, fadeWithShadow(kDeathSeconds, 0, 0)}), act::call([this] {
                                 setStatus(FishStatus::DeathOver);
                                 if (m_shadow) m_shadow->setStatus(FishStatus::DeathOver);
                             })}));
    if (m_decoration) {
        m_decoration->stopAllActions();
        // A decoration paused along with its fish would otherwise never fade.
        m_decoration->resume();
        m_decoration->runAction(act::fadeOut(kDeathSeconds));
    }
}

void Fish_QX_Sprite::SetFishDead() {
    if (status() == FishStatus::Dead) return;
    Fish_QX_Base::SetFishDead();
    // A shadow takes the status and no more, since its fish's actions already fade it and change
    // its picture.
    if (m_isShadow) return;
    play(Motion::Death);
    // Set after play(), which has stopped the tint of a hit.
    setColor(kDeathColor);
    if (m_shadow) m_shadow->SetFishDead();
}

void Fish_QX_Sprite::hitEffer(bool on) {
    // A new hit restarts the tint instead of running beside the last one.
    stopAction(kHitAction);
    setColor(on ? Color{255, 0, 255} : Color{0, 0, 255});
    runAction(act::tintTo(kHitSeconds, kWhite), kHitAction);
}

Point Fish_QX_Sprite::placeOf(const TrackPoint& point) const {
    return {point.x + setup().offsetX, point.y + setup().offsetY};
}

// Puts the fish on its track from the current index on, and is used both for the start and after a
// pause. False when fewer than two points are left.
bool Fish_QX_Sprite::addTrack(bool callOver) {
    m_pathStart = m_track.index() + setup().delay + 1;
    // The delay counts once; kept, it would make the fish skip ahead again after a pause.
    setDelay(0);

    const std::span<const TrackPoint> points = m_track.pointsFrom(m_pathStart);
    const std::optional<float> heading = fixedHeading();
    if (!points.empty()) {
        // The pictures face down, hence the half turn, as in the path itself.
        setRotation(heading.value_or(points.front().angle) + 180);
        setPosition(placeOf(points.front()));
    }
    auto* path = make<CardinalRotation>();
    if (!path->walk(points, setup().offsetX, setup().offsetY, heading, kStepSeconds)) {
        pathFailed();
        return false;
    }

    m_path = path;
    // The span runs from m_shadow to the end of m_decorationKind, so it rests on the order in
    // which the fields are declared.
    const auto movedBytes = static_cast<size_t>(reinterpret_cast<const char*>(&m_decorationKind + 1) -
                                                reinterpret_cast<const char*>(&m_shadow));
    // A shadow's node has what its fish's moves, turns and fades set in its first two lines.
    constexpr size_t kShadowNodeBytes = 128;
    path->alsoMoves({{{&m_shadow, movedBytes},
                      {m_shadow.get(), m_shadow ? kShadowNodeBytes : 0},
                      {m_shadow ? &m_shadow->m_shadow : nullptr, movedBytes}}});
    // Without callOver the fish comes to the end of its path and its status does not change.
    Action* swumOut = callOver ? act::call([this] { setStatus(FishStatus::SwumOut); }) : nullptr;
    stopAction(kPathAction);
    // Path and fade share one tag, so stopping it ends both.
    runAction(act::spawn({act::sequence({path, swumOut}), fadeAlong(path)}), kPathAction);
    return true;
}

bool Fish_QX_Sprite::pauseSwimming(bool paused, bool callOver) {
    // Refuses to pause a fish that is on no path and to resume one that already is.
    if (!checkValid() || paused != hasAction(kPathAction)) return false;
    if (paused) {
        // One short of the point reached, because addTrack() adds one. A path begun at 40 and
        // followed for 25 points seeks 64 and resumes at 65.
        m_track.seek(m_pathStart + m_path->reachedIndex() - 1);
        for (int tag : {kPathAction, kAnimationAction, kSpinAction}) stopAction(tag);
        if (m_decoration) m_decoration->pause();
        return true;
    }
    if (m_decoration) m_decoration->resume();
    if (!m_path) return swimming();  // It was made while the table was frozen.
    addRotationAction();
    return play(Motion::Swim) && addTrack(callOver);
}

// Winds the track forward until the point lies between two neighbouring track points, and leaves
// it there for addTrack() to go on from. False when the track ends first, which leaves it used up.
bool Fish_QX_Sprite::jump(Point point) {
    const TrackPoint* from = m_track.GetNextTrackPoint(false);
    while (const TrackPoint* to = m_track.GetNextTrackPoint(false)) {
        if (Vector_QX_Helper::betweenPoint(placeOf(*from), placeOf(*to), point)) return true;
        from = to;
    }
    return false;
}

// The result is kept until the fish moves or turns. It is a reference to the sprite's own list,
// which a later call may overwrite.
const std::vector<CollisionPoint>& Fish_QX_Sprite::GetCurrentPoints() {
    if (!std::exchange(m_circlesStale, false)) return m_circles;
    m_circles = typeInfo().circles;
    for (CollisionPoint& circle : m_circles) {
        // The type's circles fit the picture at a rotation of 180, when the fish heads straight
        // up; any other rotation turns them about the position.
        const Point centre = position() + Point(circle.x, circle.y).rotated(toRadians(180 - rotation()));
        circle.x = static_cast<int>(std::lround(centre.x));
        circle.y = static_cast<int>(std::lround(centre.y));
    }
    return m_circles;
}

// A cheap test ahead of the exact one: false rules out a touch, true does not prove one. With a
// reach of 71 and a radius of 9, a point 80 away still passes. Squares are compared, which saves
// the root.
bool Fish_QX_Sprite::mayTouch(Point point, int radius) const {
    if (radius < 0) return true;  // The exact test squares the reach; no bound is worth making for it.
    const float within = m_reach + static_cast<float>(radius);
    const Point apart = point - position();
    return apart.x * apart.x + apart.y * apart.y <= within * within;
}

// Task fish 2 gives false whatever it is worth. Otherwise true for the other task fish, for a
// decorated fish and for one worth 100 or more.
bool Fish_QX_Sprite::checkBomb() const {
    if (mainId() == kBombableTaskFish) return false;
    return mainId() < kFirstStageFishId || m_decoration || worth() > kMaxBombableWorth;
}

void Fish_QX_Sprite::setShadow(Fish_QX_Sprite* shadow) {
    m_shadow = shadow;
    if (!shadow) return;
    // Set before reset(), which goes by it to make the shadow black and faint.
    shadow->m_isShadow = true;
    shadow->reset();
    // Moves nothing but the new shadow, which is put beside the fish.
    setPosition(position());
}

// The bigger a fish, the deeper it swims, and the nearer it is to its shadow.
Point Fish_QX_Sprite::shadowOffset() const {
    // Type 3 has its shadow 27 to the left and 27 below; from type 25 on it stays at 5.
    const int distance = std::clamp(30 - fishType(), 5, 30);
    return {-distance, -distance};
}

void Fish_QX_Sprite::addTask(Sprite* decoration, DecorationKind kind, float spin, Point offset) {
    m_decoration = decoration;
    m_decorationKind = kind;
    m_decorationOffset = offset;
    // Needs the three fields above.
    placeDecoration();
    const bool turnsByItself = kind == DecorationKind::Spinning || kind == DecorationKind::LinkedToFish;
    // The spin is an angle per two seconds, so 180 makes a full turn in four.
    if (turnsByItself && spin != 0) decoration->runAction(act::forever(act::rotateBy(2, spin)));
}

void Fish_QX_Sprite::updateMulity(int worth) {
    setWorth(worth);
    // The worth changes in any case, the text just where the decoration is such a label.
    if (auto* label = dynamic_cast<TopMulity*>(m_decoration.get())) label->setText(worth);
}

// From the next move on, the fish goes where the node is, and the position that its path asks for
// is ignored.
void Fish_QX_Sprite::addLinked(Node* node, Point offset) {
    m_linkedNode = node;
    m_linkedOffset = offset;
    if (node) node->setZOrder(std::min(node->zOrder(), zOrder() - 1));
}

// The offset turns with the fish or with the node, depending on the decoration's kind. For other
// kinds the angle stays 0, and the half turn makes (10, 0) into (-10, 0). Needs a linked node,
// which setPosition() checks.
Point Fish_QX_Sprite::linkedPosition() const {
    float degrees = 0;
    if (m_decorationKind == DecorationKind::LinkedToFish) degrees = rotation();
    if (m_decorationKind == DecorationKind::LinkedToNode) degrees = m_linkedNode->rotation();
    return m_linkedNode->position() + m_linkedOffset.rotated(toRadians(180 - degrees));
}

void Fish_QX_Sprite::placeDecoration() {
    if (m_decorationKind == DecorationKind::Label) {
        // A label stays upright above the fish, half the scaled height from its centre. On task
        // fish 11 it turns about with the fish and keeps to one side, the opposite one when the
        // fish is mirrored.
        const float degrees = mainId() == kSideLabelTaskFish ? rotation() + (checkFlip() ? 270 : 90) : 0;
        m_decoration->setPosition(position() + Point(0, size().height * scaleY() / 2).rotated(-toRadians(degrees)));
        return;
    }
    m_decoration->setPosition(position() - m_decorationOffset.rotated(toRadians(180 - rotation())));
    if (m_decorationKind == DecorationKind::Aligned || m_decorationKind == DecorationKind::LinkedToNode) {
        m_decoration->setRotation(rotation());
    } else if (checkFlip()) {
        m_decoration->setFlipY(true);
    }
}

void Fish_QX_Sprite::setPosition(Point requested) {
    // Comes first, since the shadow and the decoration are placed by the position and rotation
    // that the fish now has.
    Sprite::setPosition(m_linkedNode ? linkedPosition() : requested);
    m_circlesStale = true;
    if (m_shadow) m_shadow->follow(position() + shadowOffset(), rotation());
    if (m_decoration) placeDecoration();
}

void Fish_QX_Sprite::setPicture(const Picture* picture) {
    Sprite::setPicture(picture);
    if (m_shadow) m_shadow->Sprite::setPicture(picture);
}

void Fish_QX_Sprite::follow(Point position, float degrees) {
    Sprite::setPosition(position);
    // A shadow that turns by itself is turned by its fish's spin action instead.
    if (!m_turnsByItself) Sprite::setRotation(degrees);
    m_circlesStale = true;
}

// Does not tell the shadow. The path sets the rotation before the position, and setPosition() then
// hands both on.
void Fish_QX_Sprite::setRotation(float degrees) {
    if (m_turnsByItself) return;
    Sprite::setRotation(degrees);
    m_circlesStale = true;
}

// The decoration keeps its own scale, unlike the flips below, which it shares.
void Fish_QX_Sprite::setScale(float scale) {
    Sprite::setScale(scale);
    if (m_shadow) m_shadow->setScale(scale);
}

void Fish_QX_Sprite::setFlipX(bool flipped) {
    Sprite::setFlipX(flipped);
    if (m_shadow) m_shadow->setFlipX(flipped);
    if (m_decoration) m_decoration->setFlipX(flipped);
}

void Fish_QX_Sprite::setFlipY(bool flipped) {
    Sprite::setFlipY(flipped);
    if (m_shadow) m_shadow->setFlipY(flipped);
    if (m_decoration) m_decoration->setFlipY(flipped);
}
