// Keyframed tracks for named nodes: the one format of layout animations and skeletal movements.
#pragma once

#include <json/json.h>

#include <array>

#include "engine/actions/Ease.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Node.h"

namespace engine {

// For sprites and images; other nodes are left alone.
void showPicture(Node& node, const Picture* picture);

// The keys of one property of one node.
class Track {
public:
    // Throws Json::Exception when the description is malformed.
    Track(std::string nodeName, const std::string& property, const Json::Value& keys);

    const std::string& nodeName() const { return m_nodeName; }
    // `rest` is where the node was placed.
    void apply(Node& node, float time, Point rest) const;

private:
    enum class Property { At, Move, Scale, Rotation, Opacity, Tint, Visible, Picture };
    struct Key {
        float time;
        std::array<float, 3> value;
        const Picture* picture;
        Ease ease;
    };

    static Property propertyNamed(const std::string& name);
    Key readKey(const Json::Value& key) const;

    std::string m_nodeName;
    Property m_property;
    std::vector<Key> m_keys;
};

struct Motion {
    // Throws Json::Exception when the description is malformed.
    explicit Motion(const Json::Value& description);

    float duration;
    bool loops;
    std::vector<Track> tracks;
};

}  // namespace engine
