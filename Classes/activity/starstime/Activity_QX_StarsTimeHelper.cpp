/*
 * Turns coins spent on shots into lit stars and keeps the totals of stars. CheckStarsTime moves a
 * star of today from pending to claimable, and collectStar moves it on to claimed and adds it to
 * m_iCurrenStars. Both begin with enterOpenPeriod and do nothing when it refuses.
 */
#include "activity/starstime/Activity_QX_StarsTimeHelper.h"

#include "foundation/notify/Notification_QX_Center.h"
#include "model/save/Saturating.h"

Activity_QX_StarsTimeHelper* Activity_QX_StarsTimeHelper::share() {
    static auto* instance = new Activity_QX_StarsTimeHelper;
    return instance;
}

Activity_QX_StarsTimeHelper::Activity_QX_StarsTimeHelper() : PeriodModel(kActivityStarsTime, "StarsTime") { load(); }

void Activity_QX_StarsTimeHelper::describe(SaveFields& f) {
    f("m_iExpendScore", m_iExpendScore, kNotNegative);
    // Each star of the period is collected once, and only collected stars are exchanged.
    f("m_iCurrenStars", m_iCurrenStars, {0, kDays * kStarsPerDay});
    f("m_iChangeStars", m_iChangeStars, {0, kDays * kStarsPerDay});
    for (int day = 0; day < kDays; ++day) {
        f.wrapped(SaveFields::numberedKey("g_StarsTimePrizeInfo", day), "iStatus", m_stars[day], kTierStatusRange);
    }
}

void Activity_QX_StarsTimeHelper::beginPeriod() {
    m_iExpendScore = 0;
    m_iCurrenStars = 0;
    m_iChangeStars = 0;
    m_stars = {};
}

void Activity_QX_StarsTimeHelper::CheckStarsTime(int coins) {
    if (!enterOpenPeriod()) return;
    const int today = GetActivityTheDay();
    const int nextStar = hasRow(m_stars, today) ? firstRowWith(m_stars[today], kTierPending) : -1;
    if (nextStar < 0) {
        // With all of today's stars lit, or no row for today, coins left over are dropped. Later
        // shots find 0 and save nothing.
        if (std::exchange(m_iExpendScore, 0) != 0) save();
        return;
    }
    addSaturating(m_iExpendScore, coins);
    if (m_iExpendScore >= kCoinsPerStar) {
        // The surplus stays: 190000 counted and a shot of 30000 make 220000, which lights a star
        // and leaves 20000 towards the next.
        m_iExpendScore -= kCoinsPerStar;
        m_stars[today][nextStar] = kTierClaimable;
        postNotification("ToTaskFinish");
    }
    save();
}

int Activity_QX_StarsTimeHelper::GetStarsTimeStatus(int day, int star) const {
    return hasRow(m_stars, day) && hasRow(m_stars[day], star) ? m_stars[day][star] : m_stars[0][0];
}

void Activity_QX_StarsTimeHelper::SetStarsTimeStatus(int day, int star, int status) {
    if (hasRow(m_stars, day)) storeStatus(m_stars[day], star, status);
}

bool Activity_QX_StarsTimeHelper::collectStar(int star) {
    if (!enterOpenPeriod()) return false;
    const int today = GetActivityTheDay();
    // Only a claimable star moves on, so a second tap on the same star fails here and is not
    // counted twice.
    if (!hasRow(m_stars, today) || !advanceRow(m_stars[today], star, kTierClaimable, kTierClaimed)) return false;
    // This also saves the status changed just above, so the star and the total are stored
    // together.
    AddCurrenStars(1);
    return true;
}

void Activity_QX_StarsTimeHelper::AddCurrenStars(int stars) {
    addSaturating(m_iCurrenStars, stars);
    save();
}

void Activity_QX_StarsTimeHelper::AddChangeStars(int stars) {
    addSaturating(m_iChangeStars, stars);
    save();
}

// Only today's stars can be collected, so a star left lit yesterday no longer calls the player.
bool Activity_QX_StarsTimeHelper::QX_IsGetActiveTaskPrize() {
    const int today = GetActivityTheDay();
    return hasRow(m_stars, today) && anyClaimable(m_stars[today]);
}
