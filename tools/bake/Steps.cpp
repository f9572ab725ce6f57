/*
 * Runs the bake steps in table order on one shared Job, which hands them all the same Outputs and
 * Problems. Config layouts are recorded once the steps are through, and finishing the outputs
 * comes last.
 */
#include "bake/Steps.h"

#include "bake/audio/SoundStep.h"
#include "bake/config/LayoutStep.h"
#include "bake/core/Job.h"
#include "bake/levels/LevelStep.h"
#include "bake/pictures/PictureStep.h"

namespace bake {

namespace {

void mirrorResources(Job& job) {
    const Path folder = job.source / "Resources/orcavale";
    // The path below the folder becomes the output name: Resources/orcavale/a/b.json in the source
    // is copied as a/b.json.
    for (const Path& file : findFiles(folder)) job.outputs.copy(file.lexically_relative(folder).string(), file);
}

void copyFonts(Job& job) {
    job.outputs.copy("fonts/text.ttc", TEXT_FONT);
    job.outputs.copy("fonts/display.ttf", DISPLAY_FONT);
}

// A new kind of content is one more function here.
constexpr void (*kSteps[])(Job&) = {
    mirrorResources, copyFonts, bakePictures, bakeLevels, bakeSounds,
};

}  // namespace

void bakeAll(const Path& source, const Path& build, const Cache& cache, Problems& problems) {
    Outputs outputs(build / "Resources/orcavale", build / "bake-record", cache, problems);
    Job job{source, cache, outputs, problems};
    for (const auto step : kSteps) step(job);
    recordConfigLayouts(build / "Resources/orcavale", outputs);
    outputs.finish();
}

}  // namespace bake
