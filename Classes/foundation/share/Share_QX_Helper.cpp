/*
 * Counts shares per kind and counts used cards, on lists that are filled from stored text when
 * first needed. Reading and saving a share count both pass through todaysRecord, which loads the
 * lists and starts a new day. Only saveShareInfo writes anything back, and only the share list.
 */
#include "foundation/share/Share_QX_Helper.h"

#include <algorithm>
#include <limits>

#include "foundation/storage/LocalData_QX_Helper.h"
#include "foundation/storage/RecordScan.h"
#include "foundation/time/Date_QX_Helper.h"

namespace {

struct ShareRule {
    int coins = 0;
    int dailyLimit = 0;
};

// Kind 1 stands first, each entry giving coins and then the daily limit: kind 3 earns 500 with a
// limit of 10. The limit is only reported; saveShareInfo counts past it.
constexpr std::array<ShareRule, 3> kRules{{{10000, 1}, {100, 1}, {500, 10}}};

ShareRule ruleOf(int kind) {
    return kind >= 1 && kind <= std::ssize(kRules) ? kRules[kind - 1] : ShareRule{};
}

template <class Record, class Reader>
void fillIfEmpty(std::vector<Record>& list, const std::string& stored, Reader readRecord) {
    if (!list.empty()) return;
    // Each reader must consume fields, or the scan would never reach its end.
    for (RecordScan scan(stored); !scan.atEnd();) list.push_back(readRecord(scan));
}

}  // namespace

Share_QX_Helper* Share_QX_Helper::share() {
    static auto* helper = new Share_QX_Helper;
    return helper;
}

void Share_QX_Helper::LoadCards() {
    fillIfEmpty(m_weiCards, LocalData_QX_Helper::getWeiCard(), [](RecordScan& scan) {
        // Braces evaluate their items from left to right, so the fields are read in stored order.
        // Ordinary call parentheses would not promise that.
        return WeiCard{{scan.strtokStr(), scan.strtokStr(), scan.strtokStr()}, scan.strtokToInt(), scan.strtokToLong()};
    });
    fillIfEmpty(m_useCards, LocalData_QX_Helper::getUseCard(), [](RecordScan& scan) {
        return UseCard{scan.strtokStr(), scan.strtokToInt(), scan.strtokToLong()};
    });
    fillIfEmpty(m_shares, LocalData_QX_Helper::getShareInfo(), [](RecordScan& scan) {
        return ShareInfo{scan.strtokToInt(), scan.strtokToInt(), scan.strtokToLong()};
    });
}

// The pointer leads into m_shares and is good only until that list grows.
ShareInfo* Share_QX_Helper::todaysRecord(int kind) {
    LoadCards();
    const auto record = std::ranges::find(m_shares, kind, &ShareInfo::kind);
    if (record == m_shares.end()) return nullptr;
    // The reset happens in memory alone and is stored with the next saveShareInfo.
    if (!Date_QX_Helper::CheckSameDate(record->time)) *record = {0, kind, Date_QX_Helper::GetSystemSecond()};
    return &*record;
}

int Share_QX_Helper::getShareCount(int kind) {
    const ShareInfo* record = todaysRecord(kind);
    return record ? record->count : 0;
}

void Share_QX_Helper::saveShareInfo(int kind) {
    if (ShareInfo* record = todaysRecord(kind)) {
        // At the largest int the count stays put, since signed overflow is undefined.
        if (record->count < std::numeric_limits<int>::max()) ++record->count;
    } else {
        m_shares.push_back({1, kind, Date_QX_Helper::GetSystemSecond()});
    }

    std::string text;
    // The order count, kind, time must match the reader in LoadCards. The whole list is rewritten
    // each time.
    for (const ShareInfo& record : m_shares) text += "|" + joinRecord(record.count, record.kind, record.time) + "|";
    LocalData_QX_Helper::setShareInfo(text);
}

int Share_QX_Helper::getShareGold(int kind) {
    return ruleOf(kind).coins;
}

int Share_QX_Helper::getShareLimit(int kind) {
    return ruleOf(kind).dailyLimit;
}

int Share_QX_Helper::GetUseCount(int kind) {
    LoadCards();
    return static_cast<int>(std::ranges::count_if(m_useCards, [kind](const UseCard& card) {
        // Any kind other than 0 and 1 counts as 0.
        return card.kind == kind && (kind == 0 || (kind == 1 && Date_QX_Helper::CheckSameDate(card.time)));
    }));
}
