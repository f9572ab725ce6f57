// One moment of a swim cycle: a wave that runs down a creature's body and bends its picture.
#pragma once

#include "bake/pictures/Fields.h"
#include "bake/pictures/Image.h"

namespace bake {

class Swim {
public:
    // `time` runs from 0 to 1 over the cycle.
    Swim(const Fields& fields, double time);

    bool bends() const { return m_bend != 0; }
    Image bent(const Image& straight, double pixelsPerUnit) const;

private:
    // How far the spine swings aside, from the nose (0) to the tail (1), as a share of the bend.
    double swing(double along) const;

    double m_time, m_bend, m_waves, m_stiff;
    bool m_upright, m_noseAtEnd;
};

}  // namespace bake
