// A skeletal animation, read from "NAME.skeleton" (docs/content.md): bones that show pictures, and named movements.
// The node is a point; mirror it with a negative x scale.
#pragma once

#include <map>

#include "engine/scene/Node.h"

namespace engine {

struct SkeletonFile;
struct SkeletonMovement;

class Skeleton : public Node {
public:
    enum class Repeat { AsWritten, Once, Loop };

    // Never null: a missing file is reported, and its movements complete at once. With a movement, plays it.
    static Skeleton* create(std::string_view name, std::string_view movement = {}, Repeat repeat = Repeat::AsWritten);
    // Reads and digests "NAME.skeleton" now, unless that is done already, so that its first create() only builds it.
    static void digest(std::string_view name);

    const std::string& skeletonName() const { return m_skeletonName; }
    void play(std::string_view movement, Repeat repeat = Repeat::AsWritten);
    // By its place among the names in alphabetical order.
    void playByIndex(size_t index, Repeat repeat = Repeat::AsWritten);
    void stop();
    bool hasMovement(std::string_view movement) const;
    const std::string& movement() const { return m_movementName; }
    void setSpeed(float factor) { m_speed = factor; }

    // Hears the end of a movement that plays once, and of every round of one that loops.
    using Listener = std::function<void(Skeleton*, const std::string& movement)>;
    void setCompletionListener(Listener listener) { m_listener = std::move(listener); }
    // Removes the skeleton when its movement completes, after the listener has heard it.
    void removeWhenComplete() { m_removesItself = true; }

    // These hold for every movement, whatever its tracks say.
    void setBoneHidden(std::string_view bone, bool hidden);
    void setBonePicture(std::string_view bone, std::string_view picture);
    // The bone of the current movement, to which nodes can be added; reported and null when there is none.
    Node* bone(std::string_view name);

private:
    struct Override {
        bool hidden = false;
        std::string picture;
    };

    // A bone, and how it stands when no track moves it.
    struct Bone {
        Ref<Node> node;
        Point position, scale;
        float rotation;
        Color color;
        uint8_t opacity;
        bool visible;
    };

    void buildBones();
    void restBones();
    Bone* findBone(std::string_view name);
    void pose();
    void update(float seconds);

    std::string m_skeletonName;
    std::string m_movementName;
    const SkeletonFile* m_file = nullptr;
    const SkeletonMovement* m_movement = nullptr;
    std::vector<Bone> m_bones;
    std::vector<const Bone*> m_boneOfTrack;
    std::map<std::string, Override, std::less<>> m_overrides;
    Listener m_listener;
    float m_time = 0;
    float m_speed = 1;
    bool m_loops = false;
    bool m_removesItself = false;
};

}  // namespace engine
