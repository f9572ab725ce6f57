/*
 * Keeps the festival score and the server time at which the last free points were taken, both
 * saved on change and zeroed at the start of a period.
 */
#include "activity/festival/Activity_QX_FestivalHelper.h"

#include "model/save/Saturating.h"

Activity_QX_FestivalHelper* Activity_QX_FestivalHelper::share() {
    static auto* instance = new Activity_QX_FestivalHelper;
    return instance;
}

Activity_QX_FestivalHelper::Activity_QX_FestivalHelper() : PeriodModel(kActivityFestival, "Festival") { load(); }

void Activity_QX_FestivalHelper::describe(SaveFields& f) {
    f("m_iFestivalScore", m_iFestivalScore, kNotNegative);
    f("m_lGetTime", m_lGetTime);
}

void Activity_QX_FestivalHelper::beginPeriod() {
    m_iFestivalScore = 0;
    m_lGetTime = 0;
}

void Activity_QX_FestivalHelper::AddFestivalScore(int amount) {
    QX_CheckActiveInit();
    // Spending 30 from a score of 20 leaves 0 and reports nothing, so a caller has to compare the
    // price first.
    m_iFestivalScore = std::max(saturatingSum(m_iFestivalScore, amount), 0);
    save();
}

bool Activity_QX_FestivalHelper::IsGetFreeFestivalScore() const { return isAnotherServerDay(m_lGetTime); }

void Activity_QX_FestivalHelper::SetGetTime() {
    if (serverStamp() == 0) return;
    // The check comes before the stamp is stored, because a period that begins here zeroes the
    // field.
    QX_CheckActiveInit();
    m_lGetTime = serverStamp();
    save();
}

bool Activity_QX_FestivalHelper::QX_IsGetActiveTaskPrize() { return IsGetFreeFestivalScore() || m_iFestivalScore > 0; }

int Activity_QX_FestivalHelper::GetActiveTaskUnDoneNum() { return QX_IsGetActiveTaskPrize() ? 1 : -1; }
