// What the hub asks of every activity that keeps state: to catch up with the clock, and whether a prize waits.
#pragma once

#include <cstdint>

#include "model/common/Calendar.h"
#include "model/save/SavedModel.h"

class ActivityModel : public SavedModel {
public:
    // Starts afresh when a new period, cycle or day has begun, and says whether it did.
    // Changes nothing while the server time is unknown.
    virtual bool QX_CheckActiveInit() = 0;

    // The red dot: whether something can be claimed now.
    virtual bool QX_IsGetActiveTaskPrize() = 0;

    // How far the next goal is, in the activity's own measure.
    virtual int GetActiveTaskUnDoneNum() { return 0; }

protected:
    // Every activity's file holds the prizes that it paid: it carries a check.
    explicit ActivityModel(std::string fileName = {}) : SavedModel(std::move(fileName)) { keepChecked(); }

    // The server time, as the save files hold it.
    static uint32_t serverStamp();
};
