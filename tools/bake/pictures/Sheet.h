// A sprite sheet: packs its frames into pages and describes them, with its animations, in a property list.
#pragma once

#include "bake/core/Outputs.h"
#include "bake/pictures/Catalogue.h"
#include "bake/pictures/Picture.h"

namespace bake {

class Sheet {
public:
    void addFrame(const Frame& frame, Picture picture) { m_entries.push_back({&frame, std::move(picture)}); }
    void addAnimation(const std::string& name, const Animation& animation) { m_animations[name] = &animation; }
    // For a sheet that may first be loaded while a table plays: a page a frame goes up then.
    void keepPagesSmall() { m_smallPages = true; }

    std::string hash() const;

    // The property list at `path` and the pages beside it; nothing after a problem.
    std::vector<OutputFile> make(const Path& path, Problems& problems) const;

private:
    struct Entry {
        const Frame* frame;
        Picture picture;
    };

    std::string animationList() const;

    std::vector<Entry> m_entries;
    std::map<std::string, const Animation*> m_animations;
    bool m_smallPages = false;
};

}  // namespace bake
