/*
 * Plays named movements on a tree of bone nodes. A file is digested once into movements, each a
 * motion and a list of bone descriptions; play builds or rests the bones and ties each track to
 * its bone, then update advances the time and pose applies the tracks. Overrides are kept by bone
 * name and applied after the tracks, so they outlast a change of movement.
 */
#include "engine/skeleton/Skeleton.h"

#include "engine/actions/Motion.h"
#include "engine/storage/ContentCache.h"
#include "engine/widgets/WidgetReader.h"

namespace engine {

struct SkeletonMovement {
    Motion motion;
    std::shared_ptr<const Json::Value> bones;  // Shared with the other movements, unless it brings its own.
};

namespace {

// Objects merge key by key, anything else is replaced whole, arrays included: {a: {x: 1, y: 2}}
// under {a: {x: 5}} gives {a: {x: 5, y: 2}}. A key that the base lacks starts as null and so takes
// the change as it is.
Json::Value overlaid(Json::Value base, const Json::Value& changes) {
    if (!base.isObject() || !changes.isObject()) return changes;
    for (const std::string& key : changes.getMemberNames()) base[key] = overlaid(base[key], changes[key]);
    return base;
}

// A movement that is "like" another states only what differs.
Json::Value resolveMovement(const Json::Value& movements, const std::string& name) {
    const Json::Value& movement = movements[name];
    if (!movement.isMember("like")) return movement;
    const std::string model = movement["like"].asString();
    if (!movements.isMember(model)) reportMissing("movement", model);
    // The model is taken as written. A missing one reads as null, which leaves the movement's own
    // text alone.
    return overlaid(movements[model], movement);
}

}  // namespace

struct SkeletonFile {
    SkeletonFile(std::string file, const Json::Value& json) : name(std::move(file)) {
        const auto expand = [&json](const Json::Value& bones) {
            return std::make_shared<const Json::Value>(expandDescriptions(bones, json["styles"]));
        };
        // Expanded once and shared by pointer: play compares these pointers to see whether the
        // standing bones can stay.
        const auto common = expand(json["bones"]);
        for (const std::string& key : json["movements"].getMemberNames()) {
            const Json::Value movement = resolveMovement(json["movements"], key);
            movements.emplace(key, SkeletonMovement{Motion(movement),
                                                    movement.isMember("bones") ? expand(movement["bones"]) : common});
        }
    }

    std::string name;
    // Sorted by name, which playByIndex counts on. Skeletons point into this map, so it must not
    // change once built.
    std::map<std::string, SkeletonMovement, std::less<>> movements;
};

Skeleton* Skeleton::create(std::string_view name, std::string_view movement, Repeat repeat) {
    auto* skeleton = make<Skeleton>();
    skeleton->m_skeletonName = name;
    skeleton->m_file = cachedContent<SkeletonFile>(std::string(name) + ".skeleton");
    if (!movement.empty()) skeleton->play(movement, repeat);
    return skeleton;
}

void Skeleton::digest(std::string_view name) {
    cachedContent<SkeletonFile>(std::string(name) + ".skeleton");
}

bool Skeleton::hasMovement(std::string_view movement) const {
    return m_file && m_file->movements.contains(movement);
}

void Skeleton::play(std::string_view name, Repeat repeat) {
    const SkeletonMovement* movement = hasMovement(name) ? &m_file->movements.find(name)->second : nullptr;
    if (m_file && !movement) reportMissing("movement", m_skeletonName + "/" + std::string(name));
    // Must be worked out before m_movement is replaced below.
    const bool sameBones = movement && m_movement && movement->bones == m_movement->bones;
    m_movementName = name;
    m_movement = movement;
    m_time = 0;
    m_loops = movement && (repeat == Repeat::AsWritten ? movement->motion.loops : repeat == Repeat::Loop);
    // Scheduled even without a movement: its duration counts as 0, so the next update completes it
    // and the listener still hears an end.
    schedule(&Skeleton::update);
    if (!movement) return;

    // Resting keeps the nodes, and with them whatever was added to the bones from outside;
    // building replaces them.
    sameBones ? restBones() : buildBones();
    // These point into m_bones, so they are found only after it has reached its final size.
    m_boneOfTrack.clear();
    for (const Track& track : movement->motion.tracks) m_boneOfTrack.push_back(findBone(track.nodeName()));
    pose();
}

void Skeleton::playByIndex(size_t index, Repeat repeat) {
    const bool exists = m_file && index < m_file->movements.size();
    // An index out of range is passed on as a name, such as "7", so that play reports it as
    // missing.
    play(exists ? std::next(m_file->movements.begin(), static_cast<long>(index))->first : std::to_string(index),
         repeat);
}

void Skeleton::stop() {
    unschedule(&Skeleton::update);
}

void Skeleton::buildBones() {
    // The list is emptied before building, so parents are looked up among the new bones only.
    for (const Bone& bone : std::exchange(m_bones, {})) bone.node->removeFromParent();
    for (const Json::Value& description : *m_movement->bones) {
        Node* built = readOrReport(m_file->name, [&] {
            Node* node = buildNode(description);
            // A parent has to be described before its children; one not found is reported, and the
            // bone hangs on the skeleton itself.
            const Bone* parent = description.isMember("parent") ? findBone(description["parent"].asString()) : nullptr;
            (parent ? parent->node.get() : this)->addChild(node);
            return node;
        });
        // A malformed description costs only its own bone.
        if (!built) continue;
        built->walk([this](Node* node) {
            m_bones.push_back({node,
                               node->position(),
                               {node->scaleX(), node->scaleY()},
                               node->rotation(),
                               node->color(),
                               node->opacity(),
                               node->isVisible()});
        });
    }
}

// Undoes what the last movement's tracks changed, as the next one may have no track for the same
// bones.
void Skeleton::restBones() {
    for (const Bone& bone : m_bones) {
        bone.node->setPosition(bone.position);
        bone.node->setScaleXY(bone.scale.x, bone.scale.y);
        bone.node->setRotation(bone.rotation);
        bone.node->setColor(bone.color);
        bone.node->setOpacity(bone.opacity);
        bone.node->setVisible(bone.visible);
    }
}

Skeleton::Bone* Skeleton::findBone(std::string_view name) {
    for (Bone& bone : m_bones) {
        if (bone.node->name() == name) return &bone;
    }
    // Silent before the first movement, so overrides can be set on a skeleton that has no bones
    // yet.
    if (m_movement) reportMissing("bone", m_skeletonName + "/" + std::string(name));
    return nullptr;
}

Node* Skeleton::bone(std::string_view name) {
    const Bone* found = findBone(name);
    return found ? found->node.get() : nullptr;
}

void Skeleton::setBoneHidden(std::string_view name, bool hidden) {
    m_overrides[std::string(name)].hidden = hidden;
    if (Node* node = bone(name)) node->setVisible(!hidden);
}

void Skeleton::setBonePicture(std::string_view name, std::string_view picture) {
    m_overrides[std::string(name)].picture = picture;
    if (Node* node = bone(name)) showPicture(*node, Pictures::get(picture));
}

void Skeleton::pose() {
    const std::vector<Track>& tracks = m_movement->motion.tracks;
    for (size_t i = 0; i < tracks.size(); ++i) {
        // Entry i belongs to track i; it is null where the movement names a bone that is not
        // there.
        if (const Bone* bone = m_boneOfTrack[i]) tracks[i].apply(*bone->node.get(), m_time, bone->position);
    }
    for (const auto& [name, change] : m_overrides) {
        // Not findBone, which would report an override for a bone this movement lacks at every
        // pose.
        Node* node = findByName(name);
        if (node && change.hidden) node->setVisible(false);
        if (node && !change.picture.empty()) showPicture(*node, Pictures::get(change.picture));
    }
}

void Skeleton::update(float seconds) {
    const float duration = m_movement ? m_movement->motion.duration : 0;
    m_time += seconds * m_speed;
    const bool completed = m_time >= duration;
    // With a duration of 2, a step from 1.9 to 2.2 goes on at 0.2 when looping and otherwise stops
    // at 2. A step across several rounds still counts as one completion.
    if (completed) m_time = m_loops && duration > 0 ? std::fmod(m_time, duration) : duration;
    if (m_movement) pose();
    if (!completed) return;

    // Before the listener, which may call play: stopping afterwards would unschedule the new
    // movement.
    if (!m_loops) stop();
    // Listener and name are copied, as the call may replace both.
    if (const Listener listener = m_listener) listener(this, std::string(m_movementName));
    // Last, since removal may release the skeleton. It happens even if the listener has started
    // another movement.
    if (m_removesItself) removeFromParent();
}

}  // namespace engine
