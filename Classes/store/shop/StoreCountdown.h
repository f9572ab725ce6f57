// The time until the bags of a store page come back on sale, as the page shows it.
#pragma once

#include <string>

#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/offers/Store_QX_Helper.h"

inline constexpr char kNoServerTimeText[] = "未联网";
inline constexpr char kWaitForRenewalText[] = "请等待礼包刷新!";

inline std::string storeCountdownText(StorePage page) {
    if (Date_QX_Helper::GetWebTime() == 0) return kNoServerTimeText;
    int days = 0, hours = 0, minutes = 0, seconds = 0;
    Store_QX_Helper::share()->getStoreCountDown(page, days, hours, minutes, seconds);
    if (page == StorePage::Prop) return formatText("%02d:%02d:%02d", hours, minutes, seconds);
    return FileString::format(StringId::kStoreCountdown, days, hours, minutes, seconds);
}
