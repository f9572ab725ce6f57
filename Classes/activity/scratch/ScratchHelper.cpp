/*
 * Counts shots and cards in a saved file, and compares the two to tell when the next card is due.
 * The caller counts shots with SetShootCounts, asks IsShowScratchDlg, and reads GetScratchPrize
 * before SetPlayTimes moves on to the next card.
 */
#include "activity/scratch/ScratchHelper.h"

#include "activity/common/Chance.h"
#include "activity/common/Tiers.h"
#include "foundation/Trace.h"
#include "foundation/config/Server_QX_Config.h"
#include "model/save/Saturating.h"

namespace {

constexpr int64_t kShotsPerCard = 2000;
constexpr int kShotsPerSave = 50;

// The first cards have a prize each; later ones repeat one of the last two.
constexpr std::array<Chance<int>, 2> kLaterCards{{{50, 3}, {50, 2}}};

}  // namespace

ScratchHelper* ScratchHelper::share() {
    static auto* instance = new ScratchHelper;
    return instance;
}

ScratchHelper::ScratchHelper() : SavedModel("ScratchHelper.dat") {
    keepChecked();
    if (load() == LoadResult::Missing) save();
}

void ScratchHelper::describe(SaveFields& f) {
    f("m_iPlayTimes", m_plays, kNotNegative);
    f("m_iShootCounts", m_shots, kNotNegative);
}

void ScratchHelper::SetShootCounts() {
    addSaturating(m_shots, 1);
    // Writing only every 50th shot spares the disk; a sudden end loses at most the last 49.
    if (m_shots % kShotsPerSave == 0) save();
}

bool ScratchHelper::IsShowScratchDlg() const {
    trace("刮刮乐---子弹数量[", m_shots, "]  刮刮乐次数[", m_plays, "] ");
    // The comparison is strict: the first card is due at shot 2001 and, once it is counted, the
    // second at 4001. The 64-bit constant keeps the product from overflowing.
    return m_shots > kShotsPerCard * m_plays + kShotsPerCard;
}

void ScratchHelper::SetPlayTimes() {
    addSaturating(m_plays, 1);
    save();
}

int ScratchHelper::GetScratchPrize() const {
    const auto& prizes = Server_QX_Config::share()->QX_GetChannelCfg().iScratchPrize;
    // The drawn outcome is a row of the table, so rows 2 and 3 must exist. Later cards are drawn
    // anew at each call, so a second call for the same card may give another prize.
    return prizes[hasRow(prizes, m_plays) ? m_plays : drawOutcome(kLaterCards)];
}
