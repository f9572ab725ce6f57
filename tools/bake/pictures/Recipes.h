// Turns the recipe of a frame into a Picture: a drawing, another frame, lettering, a digit strip, layers or a button.
// docs/art.md describes the keys. Safe to call from several threads.
#pragma once

#include "bake/core/Cache.h"
#include "bake/pictures/Catalogue.h"
#include "bake/pictures/Drawings.h"
#include "bake/pictures/Picture.h"

namespace bake {

class Recipes {
public:
    Recipes(const Catalogue& catalogue, const Drawings& drawings, const Cache& cache)
        : m_catalogue(catalogue), m_drawings(drawings), m_cache(cache) {}

    // Nothing, after a problem that names the frame.
    std::optional<Picture> pictureOf(const Frame& frame, Problems& problems) const;

private:
    struct Origin {
        const Manifest& manifest;
        int depth;  // How many frames led here.
    };

    Picture any(const Fields& recipe, const Origin& origin) const;
    Picture drawing(const Fields& recipe, const Origin& origin) const;
    Picture otherFrame(const Fields& recipe, const Origin& origin) const;
    Picture layers(const Fields& recipe, const Origin& origin) const;
    Picture button(const Fields& recipe, const Origin& origin) const;
    Picture lettering(const Fields& recipe) const;
    Picture digits(const Fields& recipe) const;

    std::pair<const Drawing*, pugi::xml_node> findElement(const Fields& recipe, const Manifest& manifest) const;
    Json::Value styleOf(const Json::Value& style, const Fields& recipe, int depth = 0) const;
    Picture letteringPage(const Fields& recipe, const std::string& text, double fontSize) const;
    Picture rendered(std::string svg, int width, int height) const;

    const Catalogue& m_catalogue;
    const Drawings& m_drawings;
    const Cache& m_cache;
};

}  // namespace bake
