// What the manifests below Art/ ask for: every frame by name, with families spelled out, and the animations and
// lettering styles. A manifest is a JSON file with a "frames" or a "styles" object.
#pragma once

#include <deque>

#include "bake/core/Disk.h"
#include "bake/core/Problems.h"
#include "bake/pictures/Fields.h"

namespace bake {

struct Manifest {
    Path path;
    std::string name;     // As problems name it.
    std::string folder;   // Of its outputs.
    std::string sheet;    // Empty when all its pictures are loose.
    std::string drawing;  // Where "#id" is looked for first.
    bool smallPages;      // Its sheet's pages are kept small, if any of the sheet's manifests says so.

    std::string sheetPath() const { return folder + '/' + sheet + ".plist"; }
};

struct Frame {
    std::string name;
    const Manifest* manifest;
    const Json::Value* recipe;
    Parameters parameters;
    bool loose;

    std::string where() const { return manifest->name + ": " + name; }
};

struct Animation {
    const Manifest* manifest;
    double delay;
    std::vector<std::string> frames;
};

class Catalogue {
public:
    Catalogue(const Path& art, Problems& problems);

    // In the order they are written.
    const std::deque<Frame>& frames() const { return m_frames; }
    const std::map<std::string, Animation>& animations() const { return m_animations; }
    const Frame* findFrame(const std::string& name) const;
    const Json::Value* findStyle(const std::string& name) const;

    // Spells out the short form of a recipe: a text that names a drawing or another frame.
    static Json::Value longForm(const Json::Value& recipe);

private:
    void addManifest(const Path& path, const std::string& name, const Json::Value& root);
    void addFamily(const Manifest& manifest, const std::string& pattern, const Json::Value& recipe);
    void addMember(const Manifest& manifest, const std::string& pattern, const Json::Value& recipe,
                   const Parameters& parameters, std::string& error);
    void addAnimation(const Manifest& manifest, const std::string& name, const Json::Value& description);
    Animation& animationOf(const Manifest& manifest, const std::string& name, const Fields& fields);

    Problems& m_problems;
    std::deque<Manifest> m_manifests;
    std::deque<Json::Value> m_recipes;
    std::deque<Frame> m_frames;
    std::map<std::string, const Frame*> m_framesByName;
    std::map<std::string, Animation> m_animations;
    std::map<std::string, Json::Value> m_styles;
};

}  // namespace bake
