/*
 * Draws the three eggs from the statuses kept by Activity_QX_LuckyEggHelper and lets the player
 * smash the unlocked ones. A tap blocks touches and starts the hammer; when its time is up,
 * QX_onAniOver has the helper mark the egg, credits the coins and shows the prize once the save
 * has landed. The page stores no egg state of its own, so QX_updateUI can redraw it after a
 * purchase, a smash or a new day.
 */
#include "activity/luckyegg/Activity_QX_LuckyEgg.h"

#include "activity/hub/HolidayActive_QX_Helper.h"
#include "activity/luckyegg/Activity_QX_LuckyEggHelper.h"
#include "activity/page/PageWidgets.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/storage/SaveTogether.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/storage/ClaimLanding.h"
#include "foundation/text/Format.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "store/shop/Store_QX_Dialog.h"

using namespace engine;

namespace {

using Eggs = Activity_QX_LuckyEggHelper;

constexpr int kEggs = Eggs::kEggPrices.size();
constexpr float kHammerSeconds = 0.6f;
constexpr int kStatisticAnyEgg = 1980;
// The egg's index is added to this, so 1981 to 1983 are taken.
constexpr int kStatisticFirstEgg = 1981;

std::string eggPicture(int egg, bool smashed) {
    return formatText("Img_ActivityLuckyEgg_%d_%d.png", egg, smashed ? 1 : 0);
}

}  // namespace

void Activity_QX_LuckyEgg::onEnter() {
    if (!enterWithLayout(kLayout)) return;
    onTapEach("Btn_", 0, kEggs - 1, [this](int egg) { QX_SmashEgg(egg); });
    onTapEach("Btn_Buy_", 0, kEggs - 1, [this](int) { openDialogIn<Store_QX_Dialog>(this); });
    observe("UpdateLuckyUI", &Activity_QX_LuckyEgg::QX_updateUI);
    // The block set by QX_SmashEgg ends on this notice, besides the two failing paths in
    // QX_onAniOver.
    observe("OnGetLuckyEggPrizeOver", [this] { unblockTouches(); });
    QX_updateUI();
    startCountdown();
}

void Activity_QX_LuckyEgg::QX_UpdateActivityTime() {
    showCountdown(HolidayActive_QX_Helper::share()->QX_GetCountDown(kActivityLuckyEgg));
    // True just on the call that resets the day, so the eggs are not redrawn at each update.
    if (Eggs::share()->QX_CheckActiveInit()) QX_updateUI();
}

std::vector<std::string> Activity_QX_LuckyEgg::picturesAhead() {
    std::vector<std::string> pictures;
    for (int egg = 0; egg < kEggs; ++egg) {
        for (const bool smashed : {false, true}) pictures.push_back(eggPicture(egg, smashed));
    }
    return pictures;
}

// A pending egg shows its lock and the buy button, a claimable one pulses with an enabled smash
// button, and a claimed one keeps that button visible but disabled.
void Activity_QX_LuckyEgg::QX_updateUI() {
    const Eggs* eggs = Eggs::share();
    for (int egg = 0; egg < kEggs; ++egg) {
        const int status = eggs->GetSmashInfo(egg);
        Widget* stand = widget(page::numbered("Stand_", egg));
        Widget* smash = widget(page::numbered("Btn_", egg));
        smash->setShown(status != kTierPending);
        smash->setAvailable(status == kTierClaimable);
        show(page::numbered("Btn_Buy_", egg), status == kTierPending);
        setText(page::numbered("Label_", egg), status == kTierClaimed ? "(1/1)" : "(0/1)");
        ui::setImage(stand, "Egg", eggPicture(egg, status == kTierClaimed));
        ui::show(stand, "Lock", status == kTierPending);
        ui::show(stand, "Rays", status == kTierClaimable);
        page::setPulsing(stand->get("Egg"), status == kTierClaimable, {1.06f, 0.96f});
    }
    setText("AtlasLabel_Score_0", eggs->shownPayback().lowest);
    setText("AtlasLabel_Score_1", eggs->shownPayback().highest);
}

void Activity_QX_LuckyEgg::QX_SmashEgg(int egg) {
    // Blocked before the hammer starts, so that a second tap cannot smash while the first is still
    // playing.
    Node* blocker = blockTouches();
    auto* hammer = Skeleton::create("chuizidh", "jichui");
    hammer->removeWhenComplete();
    root()->addAt(hammer, widget(page::numbered("Stand_", egg))->position());
    blocker->after(kHammerSeconds, [this, egg, blocker] { QX_onAniOver(egg, blocker); });
}

void Activity_QX_LuckyEgg::QX_onAniOver(int egg, Node* blocker) {
    // Opened before the helper saves the smashed egg, so that this save and the credit of the
    // coins both fall within its scope.
    engine::SaveTogether claim(true);
    const int coins = Eggs::share()->QX_SmashEgg(egg);
    // Redrawn before the check for coins, so that an egg that was refused also shows its present
    // status.
    QX_updateUI();
    // Midnight can take the egg from under the hammer.
    if (coins == 0) return unblockTouches();
    FishSpace::Fishes_QX_ManageServer::share()->UpdateServerScore(coins);
    PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticAnyEgg, coins);
    PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticFirstEgg + egg, coins);
    // The eggs stay blocked until the prize, synced on the writer's thread, has landed and shows a frame later; one
    // that cannot land shows nothing and gives the eggs back to the touch.
    const WeakRef<Activity_QX_LuckyEgg> page(this);
    // Both callbacks hold weak references because the page may be closed before they run. The
    // coins are credited above, so a closed page loses the prize display and not the prize.
    landThenShow(
        claim,
        [page, blocker = WeakRef<Node>(blocker), coins] {
            if (page) page->showPrizes({{kPrizeCoins1, coins}}, blocker.get());
        },
        [page](bool landed) {
            if (page && !landed) page->unblockTouches();
        });
}
