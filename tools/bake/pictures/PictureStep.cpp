/*
 * Bakes the catalogue's frames in three rounds: recipes become pictures in parallel, one thread
 * sorts these into sheets and loose files, and the outputs are then produced in parallel. The
 * tasks refer to the catalogue, pictures and sheets by reference, so these must stay in place
 * until the last parallelFor returns.
 */
#include "bake/pictures/PictureStep.h"

#include "bake/core/Parallel.h"
#include "bake/pictures/Recipes.h"
#include "bake/pictures/Sheet.h"

namespace bake {

namespace {

void bakeLoose(Job& job, const Frame& frame, const Picture& picture) {
    const std::string path = frame.manifest->folder + '/' + frame.name;
    job.outputs.produce(path, picture.hash, [&]() -> std::vector<OutputFile> {
        const Image image = picture.draw();
        if (!image.empty()) return {{path, path.ends_with(".jpg") ? image.toJpeg() : image.toPng()}};
        job.problems.add(frame.where(), "cannot be drawn");
        return {};
    });
}

}  // namespace

void bakePictures(Job& job) {
    const Catalogue catalogue(job.art(), job.problems);
    const Drawings drawings(job.art());
    const Recipes recipes(catalogue, drawings, job.cache);
    const std::deque<Frame>& frames = catalogue.frames();
    std::vector<std::optional<Picture>> pictures(frames.size());
    // Each call writes its own slot of a vector that is already full size, so the slots need no
    // lock.
    parallelFor(frames.size(), [&](size_t i) { pictures[i] = recipes.pictureOf(frames[i], job.problems); });

    std::vector<std::function<void()>> tasks;
    std::map<std::string, Sheet> sheets;
    std::string index;
    // One thread in catalogue order keeps sheets and index independent of which recipe finished
    // first. A frame whose recipe failed is left out of both.
    for (size_t i = 0; i < frames.size(); ++i) {
        if (!pictures[i]) continue;
        if (frames[i].loose) {
            tasks.push_back([&, i] { bakeLoose(job, frames[i], *pictures[i]); });
        } else {
            Sheet& sheet = sheets[frames[i].manifest->sheetPath()];
            // The picture is moved out, as the tasks below read `pictures` for loose frames only.
            sheet.addFrame(frames[i], std::move(*pictures[i]));
            if (frames[i].manifest->smallPages) sheet.keepPagesSmall();
            index += "frame\t" + frames[i].name + '\t' + frames[i].manifest->sheetPath() + '\n';
        }
    }
    for (const auto& [name, animation] : catalogue.animations()) {
        sheets[animation.manifest->sheetPath()].addAnimation(name, animation);
        index += "animation\t" + name + '\t' + animation.manifest->sheetPath() + '\n';
    }
    for (const auto& entry : sheets) {
        // The hash is taken inside the task, after all frames and animations have been added.
        tasks.push_back([&] {
            const auto make = [&] { return entry.second.make(entry.first, job.problems); };
            job.outputs.produce(entry.first, entry.second.hash(), make);
        });
    }
    parallelFor(tasks.size(), [&](size_t i) { tasks[i](); });
    job.outputs.write("sheets.index", index);
}

}  // namespace bake
