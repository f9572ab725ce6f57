/*
 * Keeps one record for the player and one for each other seat, and offers lookups and setters on
 * them. storeSeatInfo creates a record; storeBalances and the setters change an existing one and
 * do nothing where there is none. Most access by chair goes through seatRecord, which decides
 * between the player's record and the array. The remaining functions reset flags, fade a node's
 * children, and pause or resume nodes.
 */
#include "QX_GameView/base/BaseView_QX_Layer.h"

#include "QX_GameView/base/Game_QX_Helper.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/ui/SubLayer.h"
#include "foundation/ui/WidgetTools.h"
#include "server/protocol/GameRecords.h"

namespace {

constexpr uint16_t kUnlockedCannon = 10000;
constexpr int kCannonChangeCycle = 6;

bool isOwn(uint16_t chair) {
    // The player's seat goes by two numbers: the constant and the chair held in g_GlobalUnits.
    return chair == kOwnSeat || chair == g_GlobalUnits.m_ownSeat;
}

// Skills count from 1 and their flags from 0, hence the skill - 1 wherever a flag is indexed.
bool isSkill(int skill) {
    return skill >= 1 && skill <= UserGameInfo::kSkillCount;
}

}  // namespace

// Replaces the whole record: pointers and references to the old one are dead afterwards, and the
// skill flags and cannonChanges start afresh. Another player's seat is Empty until setState
// changes it.
void BaseView_QX_Layer::storeSeatInfo(const CMD_S_UserInfo& seat) {
    const bool own = isOwn(seat.seat);
    // Needed for other seats only, as the player's number never indexes the array.
    if (!own && seat.seat >= kSeatCount) return;
    (own ? m_pUserGameInfo : m_pOtherUserGameInfo[seat.seat]) = std::make_unique<UserGameInfo>(UserGameInfo{
        .experience = seat.experience,
        .cannon = seat.multiple,
        .score = seat.coins,
        .lockCannon = kUnlockedCannon,
        .pearls = seat.pearls,
        .scoreAtSeating = seat.coins,
        .payMoney = seat.payMoney,
        .state = own ? UserState::Seated : UserState::Empty,
    });
}

void BaseView_QX_Layer::storeBalances(const ChangeScore& change, uint16_t chair) {
    UserGameInfo* record = seatRecord(chair);
    if (!record) return;
    // These are new totals, not differences. The cannon, the state and scoreAtSeating stay as they
    // were.
    record->score = change.coins;
    record->pearls = change.pearls;
    record->experience = change.experience;
    record->payMoney = change.payMoney;
}

UserGameInfo* BaseView_QX_Layer::seatRecord(uint16_t chair) {
    return isOwn(chair) ? m_pUserGameInfo.get() : getOtherUserGameInfo(chair);
}

UserGameInfo* BaseView_QX_Layer::getOtherUserGameInfo(uint16_t chair) {
    // Null means either a chair out of range or one without a record.
    return chair < kSeatCount ? m_pOtherUserGameInfo[chair].get() : nullptr;
}

// Spares readers the null check. The blank is shared and constant, so changes have to go through
// seatRecord.
const UserGameInfo& BaseView_QX_Layer::seatOrBlank(uint16_t chair) {
    static constexpr UserGameInfo kBlank;
    const UserGameInfo* record = seatRecord(chair);
    return record ? *record : kBlank;
}

void BaseView_QX_Layer::QX_setCannon(uint16_t chair, uint16_t cannon) {
    UserGameInfo* record = seatRecord(chair);
    if (!record) return;
    record->cannon = cannon;
    // Runs from 0 to 5 and over again, and moves on even if the same cannon is set.
    record->cannonChanges = (record->cannonChanges + 1) % kCannonChangeCycle;
}

void BaseView_QX_Layer::QX_setScore(uint16_t chair, int64_t score) {
    if (UserGameInfo* record = seatRecord(chair)) record->score = score;
}

void BaseView_QX_Layer::setState(uint16_t chair, UserState state) {
    if (UserGameInfo* record = seatRecord(chair)) record->state = state;
}

void BaseView_QX_Layer::setExpression(int64_t experience) {
    if (m_pUserGameInfo) m_pUserGameInfo->experience = experience;
}

void BaseView_QX_Layer::setPearl(int64_t pearls) {
    if (m_pUserGameInfo) m_pUserGameInfo->pearls = pearls;
}

uint16_t BaseView_QX_Layer::getLevel() {
    return Game_QX_Helper::GetUserLevel(getExpression());
}

uint16_t BaseView_QX_Layer::GetVipLevel() {
    return Game_QX_Helper::GetVipLevel();
}

uint16_t BaseView_QX_Layer::getPipeCount() {
    return Game_QX_Helper::GetBarrelCount(QX_getCannon());
}

bool BaseView_QX_Layer::getSkillStatus(int skill) {
    // The range check has to come first, since it guards the index.
    return isSkill(skill) && seatOrBlank(kOwnSeat).skillRunning[skill - 1];
}

bool BaseView_QX_Layer::setSkillStatus(int skill, bool running) {
    // False tells the caller that nothing was stored.
    if (!isSkill(skill) || !m_pUserGameInfo) return false;
    m_pUserGameInfo->skillRunning[skill - 1] = running;
    return true;
}

// Leaves the seat records alone, and with them the flags of running skills.
void BaseView_QX_Layer::resetStatus() {
    m_cbDouble = {};
    m_bLevelup = false;
    m_bMary = false;
}

// Goes through the direct children; a SubLayer among them is left to its own fade functions.
void BaseView_QX_Layer::fade(Node* node, float seconds, bool out) {
    for (Node* child : node->children()) {
        auto* overlay = dynamic_cast<SubLayer*>(child);
        if (!overlay) {
            ui::fade(child, seconds, out);
        } else if (out) {
            overlay->fadeOut(overlay, seconds);
        } else {
            overlay->fadeIn(overlay, seconds);
        }
    }
}

void BaseView_QX_Layer::pauseSchedulerAndActions(Node* node) {
    node->walk(&Node::pause);
}

void BaseView_QX_Layer::resumeSchedulerAndActions(Node* node) {
    node->walk(&Node::resume);
}
