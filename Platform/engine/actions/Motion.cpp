/*
 * Reads keyframed motions from JSON and poses nodes by them. Motion makes one Track for each
 * property of each named node, and a Track decodes its keys up front, so that apply() need only
 * find the two keys around a time and mix their values. apply() keeps no state, so times may be
 * asked for in any order.
 */
#include "engine/actions/Motion.h"

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "engine/storage/JsonValues.h"
#include "engine/widgets/Image.h"

namespace engine {

void showPicture(Node& node, const Picture* picture) {
    if (auto* sprite = dynamic_cast<Sprite*>(&node)) return sprite->setPicture(picture);
    if (auto* image = dynamic_cast<Image*>(&node)) image->setPicture(picture);
}

Track::Track(std::string nodeName, const std::string& property, const Json::Value& keys)
    : m_nodeName(std::move(nodeName)), m_property(propertyNamed(property)) {
    // The keys keep the order of the description, which must rise in time for the search in
    // apply(). m_property is already set here, as readKey() decodes by it.
    for (const Json::Value& key : keys) m_keys.push_back(readKey(key));
    if (m_keys.empty()) Json::throwRuntimeError("no keys for the " + property + " of " + m_nodeName);
}

Track::Property Track::propertyNamed(const std::string& name) {
    return toChoice<Property>(name, {"at", "move", "scale", "rotation", "opacity", "tint", "visible", "picture"});
}

Track::Key Track::readKey(const Json::Value& description) const {
    Key key{description[0].asFloat(), {}, nullptr, ease::named(description[2].asString())};
    // A key may leave its ease out and is then linear; a name that is given but not known is an
    // error.
    if (!key.ease && !description[2].isNull()) Json::throwRuntimeError("unknown ease " + description[2].asString());
    const Json::Value& value = description[1];
    if (m_property == Property::Picture) {
        key.picture = Pictures::get(value.asString());
    } else if (m_property == Property::Tint) {
        const Color color = toColor(value);
        key.value = {static_cast<float>(color.r), static_cast<float>(color.g), static_cast<float>(color.b)};
    } else {
        key.value = {toPoint(value).x, toPoint(value).y};
    }
    return key;
}

void Track::apply(Node& node, float time, Point rest) const {
    const auto next = std::ranges::upper_bound(m_keys, time, {}, &Key::time);
    // With keys at 0, 1 and 2, time 1 lies between the second and the third. Before the first key
    // or after the last, both ends are the same key, and linear stays 0.
    const Key& from = next == m_keys.begin() ? *next : *std::prev(next);
    const Key& to = next == m_keys.end() ? from : *next;
    const float linear = to.time > from.time ? (time - from.time) / (to.time - from.time) : 0;
    const float share = to.ease ? to.ease(linear) : linear;
    const auto number = [&](size_t i) { return mix(from.value[i], to.value[i], share); };
    // An ease such as backOut overshoots, and a float outside a byte's range must not be cast to
    // one.
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(std::clamp(number(i), 0.0f, 255.0f)); };

    switch (m_property) {
        case Property::At: return node.setPosition({number(0), number(1)});
        case Property::Move: return node.setPosition(rest + Point{number(0), number(1)});
        case Property::Scale: return node.setScaleXY(number(0), number(1));
        case Property::Rotation: return node.setRotation(number(0));
        case Property::Opacity: return node.setOpacity(byte(0));
        case Property::Tint: return node.setColor({byte(0), byte(1), byte(2)});
        // Visibility and pictures cannot be mixed, so they hold the earlier key's value until the
        // next key's time.
        case Property::Visible: return node.setVisible(from.value[0] != 0);
        case Property::Picture: return showPicture(node, from.picture);
    }
}

Motion::Motion(const Json::Value& description)
    : duration(description["duration"].asFloat()), loops(description["loop"].asBool()) {
    const Json::Value& nodes = description["tracks"];
    for (const std::string& name : nodes.getMemberNames()) {
        for (const std::string& property : nodes[name].getMemberNames()) {
            tracks.emplace_back(name, property, nodes[name][property]);
        }
    }
}

}  // namespace engine
