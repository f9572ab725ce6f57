// The step that bakes the manifests below Art/ into sheets, loose pictures and the index of frames.
#pragma once

#include "bake/core/Job.h"

namespace bake {

void bakePictures(Job& job);

}  // namespace bake
