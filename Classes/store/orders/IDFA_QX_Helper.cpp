#include "store/orders/IDFA_QX_Helper.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <memory>
#include <set>

#include "QX_GameView/base/GameScoreProxy.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/SaveFolder.h"
#include "engine/storage/SaveTogether.h"
#include "engine/storage/UserDefaults.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/net/KTHttpClient.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/settings/Settings.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/text/FileString.h"
#include "foundation/text/Format.h"
#include "foundation/text/StringId.h"
#include "foundation/text/TextUtils.h"
#include "lobby/scene/Socket_QX_Sink.h"
#include "model/inventory/SkillPropHelper.h"
#include "model/save/Saturating.h"
#include "model/score/PurseRecord.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "protocol/PayPoints.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/protocol/LobbyRecords.h"
#include "server/protocol/MessageIds.h"
#include "store/cannons/CannonShowcase.h"

using engine::Files;

namespace {

constexpr char kFileName[] = "IDFA_1.dat";
constexpr char kReconcileQuery[] = "/vomupay/servlet/RepairOrderQXQX?orderid=";
// Settled records beyond this many are dropped, the oldest first; an open one is kept until the service answers it.
constexpr size_t kMostRecords = 30;
constexpr size_t kRecordsDroppedAtOnce = 20;
constexpr size_t kLongestOrderList = 1024;
// What the records' texts may take in their file, with the keys and numbers around each: half of what a save is read
// at, so that even texts written out at twice their length leave it readable.
constexpr size_t kMostRecordBytes = engine::SaveFolder::kLargestSave / 2;
constexpr size_t kRecordFrameBytes = 100;

constexpr int kKindSkillBags = 6;  // Its "coins" are skill bags.

auto newestOpen(auto& records, const std::string& order) {
    return std::find_if(records.rbegin(), records.rend(), [&order](const PayRecord& record) {
        return record.isOpen() && record.strPayOrderNum == order;
    });
}

// What the player owns that an order can bring, so that the message names what it brought: the skill packs of a bag,
// an exchange cannon and the VIP rebate are the server's to grant, beside the order's own coins.
struct Holdings {
    using Cannons = std::array<bool, VipLevel_QX_Helper::kCannonStyleCount>;

    int64_t coins = FishSpace::Fishes_QX_ManageServer::getRealScore();
    // A pack is opened at once into one charge of each of these skills.
    std::array<int, 3> packedSkills = {SkillPropHelper::share()->GetPropCount(Prop_Skill4),
                                       SkillPropHelper::share()->GetPropCount(Prop_Skill1),
                                       SkillPropHelper::share()->GetPropCount(Prop_Skill3)};
    Cannons cannons = ownedCannons();

    static Cannons ownedCannons() {
        Cannons owned{};
        for (int style = VipLevel_QX_Helper::kFirstExchangeCannon; style < VipLevel_QX_Helper::kCannonStyleCount;
             ++style) {
            owned[style] = VipLevel_QX_Helper::share()->IsGetNewGun(style);
        }
        return owned;
    }
};

// The pay point that an order booked at `price` bought. The record's own code, when its price is the one booked; a
// code whose price is not has been damaged, and of the codes at the booked price the one nearest to it, bit by bit,
// is the one it was. An answer without a price (negative) leaves the code as it is.
std::string_view codeBookedAt(std::string_view code, int price) {
    const auto own = std::ranges::find(kPayPoints, code, &PayPoint::code);
    if (price < 0 || (own != kPayPoints.end() && own->price == price)) return code;
    const auto distance = [code](std::string_view other) {
        int bits = static_cast<int>(std::max(code.size(), other.size()) - std::min(code.size(), other.size())) * 8;
        for (size_t i = 0; i < std::min(code.size(), other.size()); ++i)
            bits += std::popcount(uint8_t(code[i] ^ other[i]));
        return bits;
    };
    std::string_view nearest = code;
    int nearestBits = INT_MAX;
    for (const PayPoint& point : kPayPoints) {
        if (point.price != price || distance(point.code) >= nearestBits) continue;
        nearest = point.code;
        nearestBits = distance(point.code);
    }
    if (nearest != code)
        engine::log("order booked at ", price, " yuan under the code ", code, ": credited as ", nearest);
    return nearest;
}

std::string reissueMessage(const Holdings& before) {
    const Holdings after;
    int packs = INT_MAX;
    for (size_t i = 0; i < after.packedSkills.size(); ++i) {
        packs = std::min(packs, after.packedSkills[i] - before.packedSkills[i]);
    }
    std::string text = FileString::format(StringId::kOrderReissued, std::max<int64_t>(after.coins - before.coins, 0),
                                          std::max(packs, 0));
    for (size_t style = 0; style < after.cannons.size(); ++style) {
        if (after.cannons[style] && !before.cannons[style]) text += formatText("、%s", kCannonNames[style]);
    }
    return text;
}

}  // namespace

void PayRecord::describe(SaveFields& f) {
    f("strPayOrderNum", strPayOrderNum);
    f("strPaySignNum", strPaySignNum);
    if (f.loading()) iState = kUnknown;  // Unless the file says.
    f("iState", iState, {kOpen, kUnknown});
    f("iCount", iCount, kNotNegative);
    f("iAsked", iAsked, kNotNegative);
}

IDFA_QX_Helper* IDFA_QX_Helper::share() {
    static auto* helper = new IDFA_QX_Helper;
    return helper;
}

IDFA_QX_Helper::IDFA_QX_Helper() : SavedModel(kFileName) {
    Files::keepBothGenerations(kFileName);
    keepChecked();
    if (load() == LoadResult::Damaged) recoverRecords();
    // A purse from before it listed its credits starts with the orders settled here, and those whose state was lost,
    // which may have been credited.
    std::vector<std::string> settled;
    for (const PayRecord& record : m_vecPayRecord) {
        if (!record.isOpen()) settled.push_back(record.strPayOrderNum);
    }
    PurseRecord::startListing(settled);
    QX_statisticAveragePay();
}

// No generation of the file is whole: the records are taken from the newest one that parses, and a state that
// cannot be read is unknown, never open.
void IDFA_QX_Helper::recoverRecords() {
    for (const std::string generation : {"IDFA_1.dat.bad", "IDFA_1.dat.prev.bad"}) {
        std::vector<PayRecord> records;
        const bool read = readFields(Files::readSave(generation).value_or(""),
                                     [&records](SaveFields& f) { f("m_vecPayRecord", records); });
        std::erase_if(records, [](const PayRecord& record) { return record.strPayOrderNum.empty(); });
        if (!read || records.empty()) continue;
        m_vecPayRecord = std::move(records);
        saveToDisk();
        return;
    }
}

void IDFA_QX_Helper::describe(SaveFields& f) {
    f("m_iAveragePay", m_iAveragePay);
    f("m_lSendTruePlayTime", m_lSendTruePlayTime);
    f("m_bSendTruePlay", m_bSendTruePlay);
    f("m_vecPayRecord", m_vecPayRecord);
    f("m_lSendUserInfoTime", m_lSendUserInfoTime);
}

bool IDFA_QX_Helper::saveToDisk() {
    return saveSynced();
}

bool IDFA_QX_Helper::hasRoomFor(const std::string& order, const std::string& code) const {
    size_t bytes = order.size() + code.size() + kRecordFrameBytes;
    for (const PayRecord& record : m_vecPayRecord) {
        bytes += record.strPayOrderNum.size() + record.strPaySignNum.size() + kRecordFrameBytes;
    }
    return bytes <= kMostRecordBytes;
}

bool IDFA_QX_Helper::QX_AddPayRecord(const std::string& order, const std::string& code) {
    if (!hasRoomFor(order, code)) {
        engine::log("no room for another purchase record beside the ", m_vecPayRecord.size(), " kept: refused");
        return false;
    }
    m_vecPayRecord.push_back({order, code});
    if (saveToDisk()) return true;
    // The commit that failed is held for the next one: it must not carry the record there.
    m_vecPayRecord.pop_back();
    save();
    return false;
}

bool IDFA_QX_Helper::addPayRecordThen(const std::string& order, const std::string& code,
                                      std::function<void(bool recorded)> recorded) {
    if (!hasRoomFor(order, code)) {
        engine::log("no room for another purchase record beside the ", m_vecPayRecord.size(), " kept: refused");
        return false;
    }
    m_vecPayRecord.push_back({order, code});
    engine::SaveTogether synced(true);
    save();
    synced.commitThen([this, order, recorded = std::move(recorded)](bool landed) {
        if (const auto record = newestOpen(m_vecPayRecord, order); !landed && record != m_vecPayRecord.rend()) {
            m_vecPayRecord.erase(std::next(record).base());
            save();
        }
        recorded(landed);
    });
    return true;
}

PayRecord IDFA_QX_Helper::GetLastPayRecord() const {
    return m_vecPayRecord.empty() ? PayRecord{} : m_vecPayRecord.back();
}

bool IDFA_QX_Helper::QX_GetPayValue(const std::string& order, int& kind, int& price, int& coins, bool& handled) const {
    const auto none = m_vecPayRecord.rend();
    auto record = newestOpen(m_vecPayRecord, order);
    if (record == none) record = std::ranges::find(m_vecPayRecord.rbegin(), none, order, &PayRecord::strPayOrderNum);
    if (record == none) return false;

    handled = !record->isOpen();
    JniSink::getPayValue(record->strPaySignNum, kind, price, coins);
    return true;
}

bool IDFA_QX_Helper::QX_SetPayRecord(const std::string& order) {
    const auto record = newestOpen(m_vecPayRecord, order);
    if (record == m_vecPayRecord.rend()) return false;

    record->iState = PayRecord::kCredited;
    saveToDisk();
    return true;
}

void IDFA_QX_Helper::settleCredited(const std::string& order, const std::function<void()>& credit,
                                    std::function<void(bool landed)> landed) {
    engine::SaveTogether together(true);
    // The purse lists the orders whose coins it holds, in the commit of those coins: a record revived by damage of
    // its file is settled without a second credit.
    if (PurseRecord::isCredited(order)) {
        engine::log("order ", order, " is in the purse already: settled without a credit");
    } else {
        credit();
        PurseRecord::addCredited(order);
    }
    QX_SetPayRecord(order);
    // The settled record keeps both of its generations; so must the coins and the VIP that it settles, or damage of
    // their files would fall back to the purse from before the purchase while the record stays settled.
    Files::keepBothGenerationsOfNextCommit();
    together.commitThen(std::move(landed));
}

bool IDFA_QX_Helper::QX_IsNeedRecord() const {
    return std::ranges::any_of(m_vecPayRecord, &PayRecord::isAsked);
}

void IDFA_QX_Helper::QX_SendPayRecord() {
    const ChannelCfg& channel = Server_QX_Config::share()->QX_GetChannelCfg();
    if (!channel.bAutoOffset || !channel.bAllOpen) return;

    dropSettledRecords();

    // The records asked about the fewest times first, the newest first among those: a purchase whose answer was just
    // lost is asked about at once, and however many stay open, each is asked about in turn. They are counted as they
    // are asked, so that a question whose answer never comes holds up none of the others; the answer saves the counts.
    std::vector<PayRecord*> asked;
    for (auto record = m_vecPayRecord.rbegin(); record != m_vecPayRecord.rend(); ++record) {
        if (record->isAsked()) asked.push_back(&*record);
    }
    std::ranges::stable_sort(asked, {}, [](const PayRecord* record) { return record->iAsked; });
    std::string list;
    for (PayRecord* record : asked) {
        const std::string order = KTHttpClient::percentEncode(record->strPayOrderNum) + ',';
        // An order longer than a whole list is asked about alone, when its turn comes first.
        if (order.size() > kLongestOrderList && !list.empty()) continue;
        list += order;
        addSaturating(record->iAsked, 1);
        if (list.size() > kLongestOrderList) break;
    }
    if (list.empty()) return;
    KTHttpClient::share()->AsyncGetWebsiteContent(Settings::get().orderService + kReconcileQuery + list, this,
                                                  kReconcile);
}

void IDFA_QX_Helper::dropSettledRecords() {
    if (m_vecPayRecord.size() <= kMostRecords) return;
    size_t dropped = 0;
    std::erase_if(m_vecPayRecord, [&dropped](const PayRecord& record) {
        return record.iState == PayRecord::kCredited && dropped < kRecordsDroppedAtOnce && ++dropped;
    });
    if (dropped) save();
}

// A paid order whose record's state was lost: the purse tells whether its coins are in it. One whose state was lost
// before the purse listed its credits is among them, as it may have been credited already.
void IDFA_QX_Helper::settleUnknown(const std::string& order) {
    bool settled = false;
    for (PayRecord& record : m_vecPayRecord) {
        if (record.iState != PayRecord::kUnknown || record.strPayOrderNum != order) continue;
        record.iState = PurseRecord::isCredited(order) ? PayRecord::kCredited : PayRecord::kOpen;
        settled |= record.iState == PayRecord::kCredited;
    }
    if (settled) engine::log("order ", order, " paid, of unknown state: settled without a credit");
}

void IDFA_QX_Helper::onPaidOrders(const std::string& list) {
    if (!QX_IsNeedRecord()) return;

    // Each piece is an order text, the price that the service booked it at after a blank, and the offer's code after
    // another when it was booked with one.
    std::set<std::string_view> seen;
    for (const std::string_view piece : splitText(list, ",")) {
        const auto words = splitText(piece, " \t\r\n");
        if (words.empty() || !seen.insert(words.front()).second) continue;
        const int booked = words.size() > 1 ? saturated<int>(leadingNumber(words[1])) : -1;
        credit(std::string(words.front()), booked, words.size() > 2 ? words[2] : std::string_view());
    }

    // An open record stays until the service names it: a count of answers says nothing of whether it was paid.
    for (PayRecord& record : m_vecPayRecord) addSaturating(record.iCount, 1);
    // Synced after the credits' commits, on the writer's thread: the frame that heard the answer does not wait.
    engine::SaveTogether synced(true);
    save();
    synced.commitThen([](bool) {});
    postNotification("ReissueFinish");
}

void IDFA_QX_Helper::credit(const std::string& order, int bookedPrice, std::string_view bookedCode) {
    settleUnknown(order);
    const auto record = newestOpen(m_vecPayRecord, order);
    if (record == m_vecPayRecord.rend()) return;
    int kind = 0, price = 0, coins = 0;
    // The code booked with the payment is what was bought, whatever the record says; without one, the record's code
    // is checked against the booked price.
    const auto booked = std::ranges::find(kPayPoints, bookedCode, &PayPoint::code);
    const bool bookedAnOffer = booked != kPayPoints.end() && booked->price == bookedPrice;
    if (bookedAnOffer && bookedCode != record->strPaySignNum) {
        engine::log("order booked as ", bookedCode, " under the code ", record->strPaySignNum, ": credited as booked");
    }
    JniSink::getPayValue(bookedAnOffer ? bookedCode : codeBookedAt(record->strPaySignNum, bookedPrice), kind, price,
                         coins);

    const Holdings before;
    const PaySuccessRecord success{.kind = static_cast<uint8_t>(kind), .price = price, .coins = coins};
    // What the credit gave, told once it has landed, before any play that follows it changes the holdings.
    auto reissued = std::make_shared<std::string>();
    settleCredited(
        order, [this, &success] { QX_sendLobbyData(LobbyRequest::PaySuccess, success, g_GlobalUnits.m_ownSeat); },
        [kind, coins, reissued](bool landed) {
            if (kind == kKindSkillBags) {
                Socket_QX_Sink::updateActiveFreeFlag();
            } else if (coins > 0) {
                GameScoreProxy::share()->QX_flyScore(emType::Coins, coins, true);
            }
            Pop_QX_Dialog::QX_createSimpleMsg(landed ? *reissued
                                                     : FileString::getStringByID(StringId::kPurchaseNotSaved));
        });
    *reissued = reissueMessage(before);
}
