/*
 * Shows one room's fee and prizes and decides, on a tap of Btn_Enroll, whether the player may play
 * there. The fee is the lower bound and is checked first; kOutgrownAt gives the upper bound. Only
 * a player between the two reaches ArenaChooser::loadMatch(); the others get a message.
 */
#include "QX_GameView/match/entry/MatchEnroll_QX_Dialog.h"

#include "QX_GameView/base/BaseView_QX_Layer.h"
#include "QX_GameView/match/entry/ArenaChooser.h"
#include "QX_GameView/match/model/Match_QX_Helper.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/text/FileString.h"
#include "foundation/text/Format.h"
#include "foundation/text/StringId.h"
#include "lobby/scene/Milestone.h"

namespace {

// With so many coins a player has outgrown rooms 1, 2 and 3.
constexpr std::array<int64_t, 3> kOutgrownAt{50'000, 500'000, 5'000'000};

}  // namespace

void MatchEnroll_QX_Dialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_MatchEnrollDialog.json")) return;
    onTap("Btn_Close", [this] { destroy(); });
    onTap("Btn_Enroll", [this] { enroll(); });
    onTap("Btn_Show", [this] { show("help"); });
    onTap("Btn_Hide", [this] { show("help", false); });
    root()->playAnimation("Animation1");
    root()->playAnimation("Animation0", [this] { root()->playAnimation("Animation2"); });
    updateRoomInfo();
    QX_display(true);
}

void MatchEnroll_QX_Dialog::updateRoomInfo() {
    const MatchEnrollInfo& room = *Match_QX_Helper::getEnrollInfo(m_room);
    setImage("room", formatText("MatchEnrollDialog_%d.png", m_room));
    setText("Num_Enroll", room.fee);
    for (size_t place = 0; place < room.coins.size(); ++place) {
        setText(formatText("Num_Reward%zu", place + 1), room.coins[place]);
        setText(formatText("Num_Feat_%zu", place + 1), room.feat[place]);
    }
}

void MatchEnroll_QX_Dialog::enroll() {
    reportMilestone(Milestone::ArenaEnrolled);
    if (!ArenaChooser::checkFee(*Match_QX_Helper::getEnrollInfo(m_room))) return;
    const int64_t coins = BaseView_QX_Layer::QX_getScore();
    // Counts the thresholds at or below the balance. With 600,000 coins that is 2, so rooms 1 and
    // 2 are refused and rooms 3 and 4 load; exactly 50,000 already closes room 1. Room 4 is never
    // outgrown, as the count ends at 3.
    const auto outgrown = static_cast<int>(std::ranges::upper_bound(kOutgrownAt, coins) - kOutgrownAt.begin());
    if (m_room > outgrown) return ArenaChooser::loadMatch(Match_QX_Helper::share(), m_room);
    // Here outgrown is at least 1, which gives the string at kMatchRoomMiddle itself; the names of
    // the higher rooms must follow it in order.
    const std::string suitable = FileString::getStringByID(StringId::kMatchRoomMiddle + outgrown - 1);
    Pop_QX_Dialog::QX_createSimpleMsg(FileString::format(StringId::kMatchTooRich, suitable.c_str()));
}
