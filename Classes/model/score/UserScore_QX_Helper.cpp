#include "model/score/UserScore_QX_Helper.h"

#include <algorithm>

#include "foundation/config/Server_QX_Config.h"
#include "foundation/storage/LocalData_QX_Helper.h"
#include "foundation/storage/RecordScan.h"
#include "model/profile/UserClass_QX_Helper.h"
#include "model/save/SaveFields.h"
#include "model/score/Signature.h"

namespace {

UserScoreStatus newPlayerRecord() {
    const SysCfg& config = *Server_QX_Config::sharedCfg();
    return {.lScore = config.initUserScore,
            .lPearl = config.initUserGem,
            .wUnlockMultiple = UserScore_QX_Helper::kHighestMultiple,
            .wCannonMultiple = 1};
}

// Whether the amounts can be right: a record out of their ranges is damage of the settings file, as one that does
// not parse, so that no arithmetic on them can overflow.
bool isWithinRanges(const UserScoreStatus& record) {
    const auto amount = [](int64_t value) { return value >= kAmount.low && value <= kAmount.high; };
    return amount(record.lScore) && amount(record.lPearl) && amount(record.lExperience) && record.iPayMoney >= 0;
}

// Numbers joined by "|", as UserScoreToChar writes them.
bool isWholeLine(std::string_view line) {
    return line.find_first_not_of("0123456789-|") == std::string_view::npos && RecordScan(line).fieldCount() <= 6;
}

void repair(UserScoreStatus& record) {
    record.wCannonMultiple = std::clamp<uint16_t>(record.wCannonMultiple, 1, UserScore_QX_Helper::kHighestMultiple);
}

}  // namespace

UserScore_QX_Helper* UserScore_QX_Helper::share() {
    static auto* instance = new UserScore_QX_Helper;
    return instance;
}

UserScore_QX_Helper::UserScore_QX_Helper() {
    load();
}

void UserScore_QX_Helper::load() {
    for (;;) {
        m_own = newPlayerRecord();
        const std::string line = LocalData_QX_Helper::GetUserScore();
        if (!CharToUserScore(m_own, line)) break;
        if (isWholeLine(line) && isWithinRanges(m_own)) {
            repair(m_own);
            break;
        }
        if (LocalData_QX_Helper::rejectUserScore()) continue;
        m_own = newPlayerRecord();
        break;
    }
    if (m_own.lExperience > 0) LocalData_QX_Helper::SaveGuide();
    Sign();
    save();
    UserClass_QX_Helper::share()->setLastClass(m_own.lScore);
}

bool UserScore_QX_Helper::save() {
    if (!CheckSign()) return false;
    m_own.lScoreChange = 0;
    LocalData_QX_Helper::SaveUserScore(UserScoreToChar(m_own));
    return true;
}

std::string UserScore_QX_Helper::GetSignStr() const {
    return signatureOf(joinRecord(m_own.lScore, m_own.lExperience, m_own.lPearl, m_own.wUnlockMultiple));
}

std::string UserScore_QX_Helper::UserScoreToChar(const UserScoreStatus& record) {
    return joinRecord(record.lScore, record.lExperience, record.lPearl, record.wUnlockMultiple, record.wCannonMultiple,
                      record.iPayMoney);
}

bool UserScore_QX_Helper::CharToUserScore(UserScoreStatus& record, std::string_view line) {
    RecordScan scan(line);
    // A line that is cut off leaves the remaining fields as they are.
    const auto read = [&scan]<typename Field>(Field& field) {
        if (!scan.atEnd()) field = static_cast<Field>(scan.strtokToLongLong());
    };
    read(record.lScore);
    read(record.lExperience);
    read(record.lPearl);
    read(record.wUnlockMultiple);
    read(record.wCannonMultiple);
    read(record.iPayMoney);
    return !line.empty();
}
