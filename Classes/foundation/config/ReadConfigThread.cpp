/*
 * Runs all five loaders in the constructor, which the first call of share() triggers; later calls
 * return the same object.
 */
#include "foundation/config/ReadConfigThread.h"

#include "server/sim/FishLineup.h"
#include "server/sim/FishRandSwatch.h"
#include "server/sim/FishScript.h"
#include "server/sim/FishToll_QX_Gate.h"
#include "server/sim/FishTrack.h"

using namespace FishSpace;

ReadConfigThread::ReadConfigThread() {
    FishTrack::LoadAllTrackData();
    FishScript::LoadAllScriptData();
    FishLineup::LoadAllFishLieupData();
    FishToll_QX_Gate::LoadAllTollGateData();
    FishRandSwatch::LoadAllRandSwatchData();
}

ReadConfigThread* ReadConfigThread::share() {
    // Built once even if threads race here: the others wait until loading is done.
    static ReadConfigThread loader;
    return &loader;
}
