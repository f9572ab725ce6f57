// Whether each fish on the water reached the frame: its picture drawn where the fish is, in the frame's record.
// The replay can only match what the record holds, so a frame that leaves fish out of both would pass it; this
// holds the record against the fish themselves.
#pragma once

#include <cstddef>

#include "engine/render/FrameRecord.h"

class Table_QX_Layer;

struct FishSeen {
    size_t shown = 0;    // Fish and shadows that the frame should show: visible, not clear, their centre on the screen.
    size_t missing = 0;  // Of those, the ones whose picture the frame did not draw where they are.
};

// `pixelHeight` and `pixelsPerPoint` place the screen's points on the record's pixels, which count from the top.
FishSeen fishSeenIn(const Table_QX_Layer& table, const engine::FrameRecord& frame, float pixelHeight,
                    float pixelsPerPoint);
