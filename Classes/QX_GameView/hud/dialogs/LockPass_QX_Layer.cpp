/*
 * Lists the rows of the global unlock table from `m_firstRow` on, and takes the player through
 * unlocking the first of them. A tap sends the request and blocks further ones; LockCannon() takes
 * the answer and starts a chain of burst, drop and scroll. At its end `m_firstRow` moves past the
 * unlocked row, the cells are built anew and taps count again. The chain relies on the first cell
 * being named "Cell_0".
 */
#include "QX_GameView/hud/dialogs/LockPass_QX_Layer.h"

#include "QX_GameView/base/Game_QX_Helper.h"
#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "engine/Engine.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "lobby/scene/Socket_QX_Sink.h"
#include "model/score/UserScore_QX_Helper.h"

using namespace engine;

namespace {

constexpr int kSceneTag = 10;
constexpr float kCellWidth = 190;
constexpr float kShiftSeconds = 0.5f;

}  // namespace

LockPass_QX_Layer* LockPass_QX_Layer::current() {
    return runningScene() ? runningScene()->childByTag<LockPass_QX_Layer>(kSceneTag) : nullptr;
}

LockPass_QX_Layer* LockPass_QX_Layer::open(Socket_QX_Sink* sink, UIGame_QX_Layer* hud) {
    // A list that is open keeps the sink and the HUD it was given; the arguments of this call are
    // ignored.
    if (LockPass_QX_Layer* list = current()) return list;
    const uint16_t unlocked = UserScore_QX_Helper::share()->getMeScore()->wUnlockMultiple;
    // The larger of the two is taken, so the list never starts below the player's own unlocked
    // multiple.
    auto* list = openDialog<LockPass_QX_Layer>(std::max(unlocked, UserScore_QX_Helper::kHighestMultiple));
    if (!list) return nullptr;
    list->setTag(kSceneTag);
    list->setSocket_QX_Sink(sink);
    list->SetUIGame_QX_Layer(hud);
    return list;
}

void LockPass_QX_Layer::setLockCannon(uint16_t unlocked) {
    const std::vector<UnLockCannon>& rows = g_GlobalUnits.m_unlockCannons;
    const auto row = std::ranges::find(rows, unlocked, &UnLockCannon::multiple);
    // The row after the match comes first: a match at index 3 gives 4. A multiple that is not in
    // the table leaves the start as it was, which in a new dialog is row 0.
    if (row != rows.end()) m_firstRow = static_cast<size_t>(row - rows.begin()) + 1;
}

void LockPass_QX_Layer::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("LockPassLayer.json")) return;
    onTap("Btn_Close", [this] {
        if (m_hud) m_hud->CloseLockLayer();
        destroy();
    });
    QX_UpdateScollView();
    QX_display(true);
}

void LockPass_QX_Layer::QX_UpdateScollView() {
    const std::vector<UnLockCannon>& rows = g_GlobalUnits.m_unlockCannons;
    const int count = static_cast<int>(rows.size() - m_firstRow);
    auto* view = widget<ScrollView>("ScrollView_4");
    view->content()->removeAllChildren();
    view->setInnerSize({kCellWidth * static_cast<float>(count), view->size().height});
    view->scrollTo(0);
    for (int index = 0; index < count; ++index) QX_CreateLockCell(view->content(), index, rows[m_firstRow + index]);
    show("AllUnlocked", count == 0);
}

void LockPass_QX_Layer::QX_CreateLockCell(Node* list, int index, const UnLockCannon& row) {
    // A short list stands in the middle.
    const auto count = static_cast<float>(g_GlobalUnits.m_unlockCannons.size() - m_firstRow);
    // Offsets are counted from the centre: three cells stand at -190, 0 and 190, and a single one
    // at 0.
    const Point place = list->size().centre() + Point{(static_cast<float>(index) - (count - 1) / 2) * kCellWidth, 0};
    Widget* cell = list->addAt(root()->instantiate("Cell"), place);
    cell->setName(formatText("Cell_%d", index));
    ui::setText(cell, "Multiple", formatText("%d倍", row.multiple));
    ui::setText(cell, "Level", formatText("需要%d级", row.level));
    ui::setText(cell, "Pearls", row.pearlPrice);
    ui::setText(cell, "Coins", row.coinPrice);
    ui::setImage(cell, "Cannon", Game_QX_Helper::GetCannonImgName(g_GlobalUnits.m_ownSeat,
                                                                  Game_QX_Helper::GetBarrelCount(row.multiple), 0));
    // The row is captured by value, so the tap does not depend on the reference passed in.
    ui::onTap(cell, [this, index, row] { unlock(index, row); });
    ui::show(cell, "Next", index == 0);
    if (index > 0) return;
    cell->get("Next")->runAction(act::forever(act::sequence({act::fadeOut(0.5f), act::delay(0.1f), act::fadeIn(0.5f)})));
}

void LockPass_QX_Layer::unlock(int index, const UnLockCannon& row) {
    if (!m_ready) return;
    if (index != 0 || !m_sink) {
        Pop_QX_Dialog::QX_createSimpleMsg(FileString::getStringByID(StringId::kUnlockInOrder));
        return;
    }
    // Blocked before the request is sent. If sending fails taps are allowed again at once;
    // otherwise they wait for LockCannon().
    m_ready = false;
    if (!m_sink->SendLockCannon(row.multiple, row.pearlPrice, row.level, row.coinPrice)) m_ready = true;
}

bool LockPass_QX_Layer::LockCannon(uint16_t multiple) {
    const std::vector<UnLockCannon>& rows = g_GlobalUnits.m_unlockCannons;
    const bool first = m_firstRow < rows.size() && rows[m_firstRow].multiple == multiple;
    // For the first row taps stay blocked until RemoveLockCannon(), as the animation needs its
    // cell in place. For another multiple they are allowed again right away.
    m_ready = !first;
    if (first) LockFlash(multiple);
    return first;
}

// The lock bursts, and the cell swings and drops out of the list.
void LockPass_QX_Layer::LockFlash(uint16_t multiple) {
    Widget* cell = widget("Cell_0");
    cell->get("Lock")->runAction(act::spawn({act::scaleTo(0.15f, 2), act::fadeOut(0.15f)}));
    Action* drop = act::spawn({act::rotateTo(0.3f, 0), act::moveBy(0.4f, {0, -330}, ease::in())});
    // The drop takes 0.4 s, its longer part, so MoveOver() runs about 0.71 s after the start.
    cell->runAction(act::sequence({act::rotateTo(0.13f, 5), act::rotateTo(0.18f, -7), drop,
                                   act::call([this, multiple] { MoveOver(multiple); })}));
}

void LockPass_QX_Layer::MoveOver(uint16_t multiple) {
    widget<ScrollView>("ScrollView_4")->scrollTo(kCellWidth, kShiftSeconds);
    // The rebuild waits for the scroll to end, since it removes the cells that are moving.
    after(kShiftSeconds, [this, multiple] { RemoveLockCannon(multiple); });
}

void LockPass_QX_Layer::RemoveLockCannon(uint16_t multiple) {
    // The start has to move first, as the rebuild reads it. The rebuild also scrolls back to 0,
    // where the next row now stands as "Cell_0".
    setLockCannon(multiple);
    QX_UpdateScollView();
    m_ready = true;
}
