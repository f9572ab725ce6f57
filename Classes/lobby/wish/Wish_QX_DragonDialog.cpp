/*
 * Runs one wish from the tap to the payment. A tap or the timer leads to wish, which has the
 * shared helper draw the prize at once; the moving highlight only leads up to a result already
 * fixed in m_drawn. The move step reschedules itself until m_stepsLeft is used up, and then
 * moveOver pays and opens the prize pop-up. The flag m_paid ties this path to onExit, which pays a
 * wish that has not got that far.
 */
#include "lobby/wish/Wish_QX_DragonDialog.h"

#include "engine/storage/SaveTogether.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/storage/ClaimLanding.h"
#include "foundation/text/Format.h"
#include "lobby/prize/GetSeaPrize_QX_Layer.h"
#include "lobby/prize/PrizeDisplay.h"
#include "server/protocol/LobbyRecords.h"

namespace {

constexpr int kPrizeCount = Wish_QX_DragonHelper::kPrizes;
constexpr int kStatisticWish = 240;

// By WishKind.
constexpr std::array kWishButtons{"Btn_Gold", "Btn_Prop", "Btn_Rand"};

constexpr float kWaitSeconds = 5;
constexpr int kCircuits = 3;
constexpr float kSlowStepSeconds = 0.5f;
constexpr float kFastStepSeconds = 0.02f;
constexpr float kStepChange = 0.1f;
constexpr int kSlowingSteps = 3;

struct Wish {
    SeaPrizeInfo prize;
    int worth = 0;
};

Wish wishOf(int id) {
    Wish wish;
    Wish_QX_DragonHelper::share()->GetPrizeInfoByID(id, wish.prize.type, wish.prize.count, wish.worth);
    return wish;
}

// Any status other than 0 counts as taken.
bool isTaken(int id) {
    return Wish_QX_DragonHelper::share()->GetPrizeStatusByID(id) != 0;
}

}  // namespace

void Wish_QX_DragonDialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_WishDragonDialog.json")) return;
    for (const WishKind kind : {kWishCoins, kWishProps, kWishRandom}) {
        onTap(kWishButtons[kind], [this, kind] { wish(kind); });
    }
    initPrizeInfo();
    scheduleOnce(&Wish_QX_DragonDialog::autoLottery, kWaitSeconds);
    QX_display(true);
}

void Wish_QX_DragonDialog::onExit() {
    // Once the highlight runs, m_candidates is filled and m_drawn holds the real draw, which is
    // then paid as it stands.
    if (!m_paid) {
        // The highlight has not started: as if the five seconds were over.
        if (m_candidates.empty()) m_drawn = Wish_QX_DragonHelper::share()->GetLotteryResule(kWishRandom);
        pay();
    }
    DialogBase::onExit();
}

void Wish_QX_DragonDialog::initPrizeInfo() {
    for (int id = 0; id < kPrizeCount; ++id) {
        Node* slot = widget(formatText("Icon_%d", id));
        showPrize(slot, wishOf(id).prize);
        ui::show(slot, "Taken", isTaken(id));
    }
    highlight(Wish_QX_DragonHelper::share()->GetStartPos());
}

void Wish_QX_DragonDialog::highlight(int prize) {
    for (int id = 0; id < kPrizeCount; ++id) ui::show(widget(formatText("Icon_%d", id)), "Img_shadow", id == prize);
}

void Wish_QX_DragonDialog::wish(WishKind kind) {
    // Without this the timer could start a second wish during the first, with a new draw and the
    // candidates added twice.
    unschedule(&Wish_QX_DragonDialog::autoLottery);
    for (const char* name : kWishButtons) widget(name)->setTouchable(false);
    widget(kWishButtons[kind])->setBright(false);
    startMoveAni(kind);
}

// Sets the steps so that the highlight ends on the drawn prize. With 1, 3, 4 and 6 open and 4
// drawn, the prize has index 2 among four candidates: 2 + 3 * 4 = 14 steps, and 14 % 4 is 2 again.
// The count works because m_position starts at 0.
void Wish_QX_DragonDialog::startMoveAni(WishKind kind) {
    m_drawn = Wish_QX_DragonHelper::share()->GetLotteryResule(kind);
    for (int id = 0; id < kPrizeCount; ++id) {
        if (id == m_drawn) m_stepsLeft = static_cast<int>(m_candidates.size());
        // The drawn prize joins even if it is marked as taken, or the highlight would have no
        // place to stop.
        if (id == m_drawn || !isTaken(id)) m_candidates.push_back(id);
    }
    m_stepsLeft += kCircuits * static_cast<int>(m_candidates.size());
    m_interval = kSlowStepSeconds;
    scheduleOnce(&Wish_QX_DragonDialog::move, m_interval);
}

void Wish_QX_DragonDialog::move() {
    m_position = (m_position + 1) % m_candidates.size();
    highlight(m_candidates[m_position]);
    if (--m_stepsLeft == 0) return scheduleOnce(&Wish_QX_DragonDialog::moveOver, kSlowStepSeconds);

    // The waits shrink from 0.5 by 0.1 down to the floor of 0.02 seconds. The last three grow
    // again, from the floor to 0.12, 0.22 and 0.32.
    const bool slowing = m_stepsLeft <= kSlowingSteps;
    m_interval = slowing ? m_interval + kStepChange : std::max(m_interval - kStepChange, kFastStepSeconds);
    scheduleOnce(&Wish_QX_DragonDialog::move, m_interval);
}

void Wish_QX_DragonDialog::moveOver() {
    // The wish is made: its buttons and advice would stand beside the pop-up's own button.
    for (const char* name : kWishButtons) show(name, false);
    show("Hint", false);
    // The prize and its mark land synced on the writer's thread, and the pop-up shows a frame later, once they are on
    // the disk. One that cannot land shows nothing, and the wish closes.
    engine::SaveTogether claim(true);
    pay();
    // The dialog may be gone by the time the save has landed, so the callbacks hold it weakly and
    // carry their own copy of the prize.
    const engine::WeakRef<Wish_QX_DragonDialog> dialog(this);
    landThenShow(
        claim,
        [dialog, prize = wishOf(m_drawn).prize] {
            if (!dialog) return;
            GetSeaPrize_QX_Layer::open({prize});
            // Every prize pop-up posts this, so listening any earlier could end the wish before it is paid.
            dialog->observe("Wish_QX_DragonGetPrizeOver", [wish = dialog.get()] { wish->destroy(); });
        },
        [dialog](bool landed) {
            if (dialog && !landed) dialog->destroy();
        });
}

void Wish_QX_DragonDialog::pay() {
    // Set before anything is paid, so that onExit does not pay the same wish again.
    m_paid = true;
    const auto [prize, worth] = wishOf(m_drawn);
    Wish_QX_DragonHelper::share()->GetPrize(m_drawn);
    PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticWish, worth);
    QX_sendLobbyData(LobbyRequest::WishPrize, PrizeRecord{prize.type, prize.count});
}
