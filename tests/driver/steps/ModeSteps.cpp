// Short cuts through the game modes, for what would take hours of play.
#include "driver/Driver.h"
#include "model/rank/HOF_QX_Helper.h"

namespace {

const StepKind kDigUp("dig up", [](Driver&, Words& words) {
    HOF_QX_Helper::share()->addPlayerHOFScore(HOF_QX_Helper::kDigBoard, words.integer());
});

}  // namespace
