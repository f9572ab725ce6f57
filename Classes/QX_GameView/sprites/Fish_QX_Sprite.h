// A fish on screen. It copies the record of a fish of the simulation and walks the same track at the same pace,
// so it is where the server believes it is. Its shadow and its decoration are siblings that follow it. The shadow
// runs no actions of its own: the fish's moves place and turn it, and the fish's frames and fades show on it too.
#pragma once

#include <optional>
#include <vector>

#include "QX_GameView/sprites/CardinalRotation.h"
#include "engine/scene/Sprite.h"
#include "server/sim/Fish_QX_Base.h"

class Fish_QX_Sprite : public engine::Sprite, public FishSpace::Fish_QX_Base {
public:
    enum class Motion { Swim, Death };
    enum class DecorationKind {
        Spinning,      // Turns by itself.
        Aligned,       // Turns with the fish.
        Label,         // Stays above the fish.
        LinkedToNode,  // Turns with the fish, whose offset from its linked node turns with that node.
        LinkedToFish,  // Turns by itself; the fish's offset from its linked node turns with the fish.
    };

    // Main ids below this one name a task fish that is built from parts, not a fish of the stage.
    static constexpr int kFirstStageFishId = 255;

    static Fish_QX_Sprite* create() { return engine::make<Fish_QX_Sprite>(); }

    // Becomes that fish, at the start of its track. False when its track or type is unknown.
    bool setFishInfo(const FishSpace::Fish_QX_Base& fish);
    // Back to the looks of a new sprite.
    void reset();
    // Takes the sprite, its shadow and its decoration off the screen.
    virtual void free();

    // Starts the animation and the walk. A fish without its animation becomes faulty.
    bool swimming();
    virtual bool play(Motion motion);
    // Holds the fish, or lets it go on from where it was held. With `callOver` the track's end marks it as swum out.
    bool pauseSwimming(bool paused, bool callOver = true);
    // Moves the track's cursor on to the piece of the track on which the point lies.
    bool jump(engine::Point point);
    void hitEffer(bool on);
    void SetFishDead() override;

    // The collision circles where the fish now is.
    const std::vector<FishSpace::CollisionPoint>& GetCurrentPoints();
    // False when a circle about the point cannot touch any of them, however the fish is turned: a test that needs
    // no circles placed.
    bool mayTouch(engine::Point point, int radius) const;
    // Whether the fish is too special for a bomb.
    bool checkBomb() const;
    // Whether its track is one of the mirrored ones.
    bool checkFlip() const { return setup().trackId % 1000 >= 500; }
    virtual int getFishZOrder() const { return 1000 - 10 * fishType(); }
    void addZOrder() { setZOrder(getFishZOrder() + 1000); }

    // The shadow is a second sprite of the same fish, which the caller adds beside this one. It shows the fish's
    // picture, darkened and fainter.
    void setShadow(Fish_QX_Sprite* shadow);
    Fish_QX_Sprite* shadow() const { return m_shadow; }
    bool checkShadow() const { return m_isShadow; }

    // `spin` is in degrees for every two seconds.
    void addTask(engine::Sprite* decoration, DecorationKind kind, float spin, engine::Point offset = {});
    engine::Sprite* decoration() const { return m_decoration; }
    // Sets the worth, and shows it when the decoration is a label.
    void updateMulity(int worth);
    // From now on the fish stays at this offset from the node; null sets it free.
    void addLinked(engine::Node* node, engine::Point offset);

    void setPosition(engine::Point position) override;
    void setRotation(float degrees) override;
    void setScale(float scale) override;
    void setFlipX(bool flipped) override;
    void setFlipY(bool flipped) override;
    using Sprite::setPicture;
    void setPicture(const engine::Picture* picture) override;

protected:
    enum ActionTag { kHitAction = 16, kAnimationAction = 32, kPathAction = 48, kSpinAction = 64 };

    // A heading that it keeps whatever way its track goes, in degrees clockwise from straight up.
    virtual std::optional<float> fixedHeading() const { return std::nullopt; }
    virtual engine::Point shadowOffset() const;
    // A path that is too short to swim.
    virtual void pathFailed() {}
    void loopAnimation(const engine::Animation* animation);
    void errorFish() { setStatus(FishSpace::FishStatus::Faulty); }

private:
    bool addTrack(bool callOver);
    engine::Point placeOf(const FishSpace::TrackPoint& point) const;
    void playDeath(const engine::Animation* animation);
    void mirror();
    bool spins() const { return typeInfo().animationName.empty() && typeInfo().frameNumber != 0; }
    void addRotationAction();
    engine::Point linkedPosition() const;
    void placeDecoration();
    // Moves a shadow with its fish. A shadow is never linked and carries no decoration.
    void follow(engine::Point position, float degrees);

    // What each move of the fish reads and writes, together.
    engine::Ref<Fish_QX_Sprite> m_shadow;
    engine::Ref<engine::Sprite> m_decoration;
    engine::WeakRef<engine::Node> m_linkedNode;
    bool m_circlesStale = true;
    bool m_turnsByItself = false;  // spins(), kept where the moves read it.
    bool m_isShadow = false;
    DecorationKind m_decorationKind = DecorationKind::Spinning;
    engine::Point m_decorationOffset;
    engine::Point m_linkedOffset;
    engine::Ref<CardinalRotation> m_path;
    int m_pathStart = 0;  // The track index of the path's first point.
    std::vector<FishSpace::CollisionPoint> m_circles;
    float m_reach = 0;  // How far the circles reach from the fish's position, the rounding of their centres included.
};
