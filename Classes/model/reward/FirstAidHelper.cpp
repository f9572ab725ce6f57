/*
 * Counts relief claims by the server's date. The saved count holds only together with its saved
 * day: getCount takes a count from another day as none used, so nothing has to be reset at
 * midnight, and receive writes both afresh.
 */
#include "model/reward/FirstAidHelper.h"

#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "foundation/time/Date_QX_Helper.h"

FirstAidHelper* FirstAidHelper::share() {
    static auto* instance = new FirstAidHelper;
    return instance;
}

FirstAidHelper::FirstAidHelper() : SavedModel("FirstAid.dat") {
    keepChecked();
    load();
}

void FirstAidHelper::describe(SaveFields& f) {
    f("m_iReceiveCount", m_iReceiveCount, {0, kClaimsPerDay});
    f("m_strReceiveDay", m_strReceiveDay);
}

int FirstAidHelper::getCount() const {
    if (Date_QX_Helper::GetWebTime() == 0) return 0;
    return m_strReceiveDay == Date_QX_Helper::GetDay() ? std::max(kClaimsPerDay - m_iReceiveCount, 0) : kClaimsPerDay;
}

std::string FirstAidHelper::receive(int& coins) {
    coins = 0;
    if (Date_QX_Helper::GetWebTime() == 0) return FileString::getStringByID(StringId::kNoNetwork);
    const int left = getCount();
    if (left == 0) return FileString::getStringByID(StringId::kReliefUsedUp);

    m_strReceiveDay = Date_QX_Helper::GetDay();
    // Worked out from what is left, which drops an older day's count: 3 left makes it 1, and 1
    // left makes it 3.
    m_iReceiveCount = kClaimsPerDay - left + 1;
    save();
    coins = kCoins;
    return {};
}
