#include "activity/common/ActivityModel.h"

#include "foundation/time/Date_QX_Helper.h"

bool ActivityModel::isAnotherDay(uint32_t stamp) {
    const int64_t now = Date_QX_Helper::GetWebTime();
    return now != 0 && !Date_QX_Helper::CheckSameDate(stamp, now);
}

uint32_t ActivityModel::serverStamp() { return static_cast<uint32_t>(Date_QX_Helper::GetWebTime()); }
