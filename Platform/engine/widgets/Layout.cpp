/*
 * Turns layout files into widget trees and plays their animations. A file is digested into a
 * LayoutFile, which the layouts built from it point to and do not own. load() builds the tree
 * first and then starts the automatic animations, since these look up their nodes by name. Kit
 * styles take a separate path through kitStyle(), which expands each one on first use. Each
 * animation runs as an action under a tag made from its name, by which it is stopped.
 */
#include "engine/widgets/Layout.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Motion.h"
#include "engine/render/Pictures.h"
#include "engine/render/Text.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/storage/ContentCache.h"
#include "engine/widgets/WidgetReader.h"

namespace engine {

struct LayoutFile {
    LayoutFile(std::string file, Json::Value json) : name(std::move(file)) {
        Json::Value styles, unexpanded, motions;
        // These sections are taken out first, so that what remains in json is the root widget
        // alone. The styles are then at hand to expand both the root and the templates.
        json.removeMember("styles", &styles);
        json.removeMember("templates", &unexpanded);
        json.removeMember("animations", &motions);
        root = expandDescription(json, styles);
        for (const std::string& key : unexpanded.getMemberNames())
            templates[key] = expandDescription(unexpanded[key], styles);
        for (const std::string& key : motions.getMemberNames()) {
            animations.emplace(key, Motion(motions[key]));
            if (motions[key]["auto"].asBool()) automatic.push_back(key);
        }
    }

    std::string name;
    Json::Value root;
    std::map<std::string, Json::Value, std::less<>> templates;
    std::map<std::string, Motion, std::less<>> animations;
    std::vector<std::string> automatic;
};

namespace {

constexpr std::string_view kKitFile = "Kit.json";

// Below -1, where no tag of the game lies.
int actionTag(std::string_view animation) {
    // Dropping 34 bits of a 64-bit hash leaves 30, so the tag lies between -2 and -2^30 - 1 and
    // fits an int. A remainder of 5 gives -7.
    return -2 - static_cast<int>(std::hash<std::string_view>()(animation) >> 34);
}

const Json::Value* kitStyle(std::string_view style) {
    // Never destroyed, and a map does not move its entries, so the returned pointers stay valid as
    // styles are added.
    static auto* expanded = new std::map<std::string, Json::Value, std::less<>>;
    if (const auto known = expanded->find(style); known != expanded->end()) return &known->second;
    Json::Value description;
    description["style"] = std::string(style);
    return readOrReport(kKitFile,
                        [&] { return &expanded->emplace(style, expandDescription(description)).first->second; });
}

// What building a widget of this description would look up: the pictures that it names, the letters of its text
// in its font, and the skeleton that it plays.
void lookUpDescribed(const Json::Value& description) {
    // Looking up a key in a value that is neither an object nor null is an error in JsonCpp.
    if (!description.isObject()) return;
    if (const Json::Value& skeleton = description["skeleton"]; skeleton.isString()) Skeleton::digest(skeleton.asString());
    for (const char* key : {"picture", "pressed", "disabled", "icon", "mark", "checkedPicture"}) {
        if (const Json::Value& name = description[key]; name.isString() && !name.asString().empty()) {
            Pictures::find(name.asString());
        }
    }
    for (const char* key : {"text", "placeholder"}) {
        if (const Json::Value& text = description[key]; text.isString()) {
            layOutText(text.asString(), readTextStyle(description));
        }
    }
    for (const Json::Value& child : description["children"]) lookUpDescribed(child);
}

}  // namespace

Layout* Layout::load(std::string_view name) {
    const auto* file = cachedContent<LayoutFile>(name);
    if (!file) return nullptr;
    return readOrReport(name, [file] {
        auto* layout = make<Layout>();
        layout->m_file = file;
        describePanel(*layout, file->root);
        for (const std::string& animation : file->automatic) layout->playAnimation(animation);
        return layout;
    });
}

void Layout::digest(std::string_view file) {
    cachedContent<LayoutFile>(file);
}

void Layout::lookUpAhead(std::string_view file) {
    const auto* digested = cachedContent<LayoutFile>(file);
    if (!digested) return;
    lookUpDescribed(digested->root);
    for (const auto& [name, description] : digested->templates) lookUpDescribed(description);
}

Node* Layout::buildStyle(std::string_view style) {
    const Json::Value* description = kitStyle(style);
    return description ? readOrReport(kKitFile, [&] { return buildNode(*description); }) : nullptr;
}

TextStyle Layout::textStyle(std::string_view style) {
    TextStyle result;
    if (const Json::Value* description = kitStyle(style)) {
        // The style is assigned only once it has been read, so a description that throws leaves
        // the plain default.
        readOrReport(kKitFile, [&] { return &(result = readTextStyle(*description)); });
    }
    return result;
}

Node* Layout::buildTemplate(std::string_view name) const {
    if (m_file && m_file->templates.contains(name)) {
        return readOrReport(m_file->name, [&] { return buildNode(m_file->templates.find(name)->second); });
    }
    reportMissing("template", name);
    return nullptr;
}

bool Layout::hasAnimation(std::string_view name) const {
    return m_file && m_file->animations.contains(name);
}

void Layout::playAnimation(std::string_view name, std::function<void()> onEnd) {
    // Playing an animation again restarts it, and the onEnd of the stopped run is not called.
    stopAnimation(name);
    if (!hasAnimation(name)) {
        reportMissing("layout animation", name);
        // Under the same tag, so that stopAnimation can still cancel the call.
        return runAction(act::call(std::move(onEnd)), actionTag(name));
    }

    struct Binding {
        const Track* track;
        WeakRef<Node> node;
        Point rest;
    };
    const Motion& motion = m_file->animations.find(name)->second;
    std::vector<Binding> bindings;
    for (const Track& track : motion.tracks) {
        Node* node = track.nodeName() == this->name() ? this : get(track.nodeName());
        // The first position seen for a node stays its rest. If a move from x = 100 is stopped at
        // 130, the next play still counts from 100 and does not drift.
        bindings.push_back({&track, node, m_restPositions.try_emplace(node, node->position()).first->second});
    }
    // The bindings are copied into the action but the motion is only referred to, so the
    // LayoutFile must outlive it. A share of 0.25 in a motion of duration 2 applies the tracks at
    // 0.5.
    const auto pose = [bindings, &motion](float share) {
        for (const Binding& binding : bindings) {
            // The node may have been deleted since the animation began.
            if (binding.node) binding.track->apply(*binding.node.get(), share * motion.duration, binding.rest);
        }
    };
    // Puts the nodes in the first pose now, without waiting for the action's first step.
    pose(0);
    // A looping motion calls onEnd once, after its first pass, and then repeats until it is
    // stopped.
    runAction(act::sequence({act::tween(motion.duration, pose), act::call(std::move(onEnd)),
                             motion.loops ? act::forever(act::tween(motion.duration, pose)) : nullptr}),
              actionTag(name));
}

void Layout::stopAnimation(std::string_view name) {
    stopAction(actionTag(name));
}

}  // namespace engine
