/*
 * Narrows the server clock to the 32-bit stamp that saves hold.
 */
#include "activity/common/ActivityModel.h"

#include "foundation/time/Date_QX_Helper.h"

uint32_t ActivityModel::serverStamp() { return static_cast<uint32_t>(Date_QX_Helper::GetWebTime()); }
