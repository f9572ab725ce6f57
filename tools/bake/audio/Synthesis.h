// The two sources of sound: oscillators for tones, and the sound font for notes.
#pragma once

#include "bake/audio/Samples.h"
#include "bake/audio/Sound.h"

namespace bake {

void addTone(const Tone& tone, Samples& mix);

// Returns false when the sound font cannot be loaded.
bool addParts(const std::vector<Part>& parts, Samples& mix);

}  // namespace bake
