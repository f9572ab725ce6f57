// Loads the simulation data (tracks, scripts, formations, stages, random batches) once, when it is first asked for.
// Despite its name it does so on the calling thread.
#pragma once

class ReadConfigThread {
public:
    ReadConfigThread();
    static ReadConfigThread* share();
};
