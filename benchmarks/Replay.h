// The yardstick of the busy table: a frame that the engine drew, drawn again from its record with nothing but SDL,
// one call a batch, into the same window. What the engine takes beyond it is the engine's own cost.
#pragma once

#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/FrameRecord.h"

void replay(const engine::FrameRecord& frame);
// Fills the window with a colour that no frame has, so that whatever a replay leaves out differs from the frame.
void clearToSentinel();

// The whole window as it is now, read with SDL alone.
std::vector<engine::Pixel> readWindow();
// Of two pictures of one size.
size_t pixelsDiffering(const std::vector<engine::Pixel>& a, const std::vector<engine::Pixel>& b);
