// What the game must know of a creature's drawing: its sheet, its length and the circles in which it can be hit.
// The circles are fitted to the first frame, so they follow every change of the drawing.
#pragma once

#include "bake/core/Job.h"
#include "bake/pictures/Recipes.h"

namespace bake {

struct Body {
    std::string picture;  // The prefix of its frames, and the name of its animation.
    std::string sheet;
    bool animated = false;
    int length = 0;
    std::string circles;  // "x,y,r|x,y,r" around the frame's centre, with the head towards +y.
};

class Bodies {
public:
    explicit Bodies(Job& job);

    // Nothing when there is no such picture.
    std::optional<Body> find(const std::string& picture);

private:
    Job& m_job;
    Problems m_reportedElsewhere;  // The step that bakes the pictures names their faults.
    Catalogue m_catalogue;
    Drawings m_drawings;
    Recipes m_recipes;
};

// For a frame in which the creature faces down.
std::string fitCircles(const Image& frame);

}  // namespace bake
