/*
 * Ties a model to its calendar period. The hub remembers the last file name, the constructor
 * adopts it, and QX_CheckActiveInit compares it with a name built from the current range's first
 * day, starting afresh when they differ.
 */
#include "activity/common/PeriodModel.h"

#include "activity/hub/HolidayActive_QX_Helper.h"

PeriodModel::PeriodModel(ActivityIndex activity, std::string filePrefix)
    : m_activity(activity), m_filePrefix(std::move(filePrefix)) {
    // The name comes out of a save file: take it only if it is one that this model could have made.
    const std::string stored = HolidayActive_QX_Helper::share()->QX_GetActiveFile(activity);
    if (stored.starts_with(m_filePrefix) && stored.find('/') == std::string::npos) setFileName(stored);
}

bool PeriodModel::QX_CheckActiveInit() {
    if (serverStamp() == 0) return false;
    auto* hub = HolidayActive_QX_Helper::share();
    const std::string name = m_filePrefix + hub->currentRange(m_activity).firstDay() + ".dat";
    if (name == fileName()) return false;

    // The name changes before the save, so the emptied counters go to the new period's file and do
    // not overwrite the previous one.
    setFileName(name);
    beginPeriod();
    save();
    hub->QX_SetActiveFile(m_activity, name);
    return true;
}

bool PeriodModel::isOpen() const { return HolidayActive_QX_Helper::share()->IsOpenHolidayActive(m_activity); }

int PeriodModel::GetActivityTheDay() const { return HolidayActive_QX_Helper::share()->GetHolidayTaskTheDay(m_activity); }

bool PeriodModel::enterOpenPeriod() {
    if (!isOpen()) return false;
    QX_CheckActiveInit();
    return true;
}
