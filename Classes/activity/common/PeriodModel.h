// Base of the activities that follow the calendar. Each period has a file of its own, named after its first day;
// when that name changes, the model starts from zero.
#pragma once

#include <string>

#include "activity/common/ActivityModel.h"
#include "activity/common/Tiers.h"
#include "activity/hub/ActivityIndex.h"

class PeriodModel : public ActivityModel {
public:
    bool QX_CheckActiveInit() final;

    bool isOpen() const;

    // 0 on the first day of the period; kNoActivityDay before it or without server time.
    int GetActivityTheDay() const;

protected:
    // Takes the file name of the period last seen; the derived constructor loads it.
    PeriodModel(ActivityIndex activity, std::string filePrefix);

    // Puts the counters to what a new period starts with.
    virtual void beginPeriod() = 0;

    // Opens every rule that counts only while the activity runs: false when closed, else true after the period check.
    bool enterOpenPeriod();

    // Sets one status of the current period and saves; a row that does not exist is ignored.
    template <typename Statuses>
    void storeStatus(Statuses& statuses, int row, int status) {
        if (!hasRow(statuses, row)) return;
        QX_CheckActiveInit();
        statuses[row] = status;
        save();
    }

    // The same, but only from the status `from`; says whether the row moved.
    template <typename Statuses>
    bool advanceStatus(Statuses& statuses, int row, int from, int to) {
        QX_CheckActiveInit();
        if (!advanceRow(statuses, row, from, to)) return false;
        save();
        return true;
    }

private:
    ActivityIndex m_activity;
    std::string m_filePrefix;
};
