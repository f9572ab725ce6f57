#include "model/score/UserScore_QX_Helper.h"

#include <algorithm>
#include <utility>

#include "foundation/config/Server_QX_Config.h"
#include "foundation/storage/LocalData_QX_Helper.h"
#include "foundation/storage/RecordScan.h"
#include "model/profile/UserClass_QX_Helper.h"
#include "model/save/SaveFields.h"
#include "model/score/PurseRecord.h"
#include "model/score/Signature.h"

namespace {

UserScoreStatus newPlayerRecord() {
    const SysCfg& config = *Server_QX_Config::sharedCfg();
    return {.lScore = config.initUserScore,
            .lPearl = config.initUserGem,
            .wUnlockMultiple = UserScore_QX_Helper::kHighestMultiple,
            .wCannonMultiple = 1};
}

// Whether the amounts can be right once repaired: a record beyond them is damage of the settings file, as one that
// does not parse, so that no arithmetic on them can overflow. Below zero is the load's to repair.
bool isWithinRanges(const UserScoreStatus& record) {
    return record.lScore <= kAmount.high && record.lPearl <= kAmount.high && record.lExperience >= -kAmount.high &&
           record.lExperience <= kAmount.high;
}

// Numbers joined by "|", as UserScoreToChar writes them, each within what its field holds: a wider one was never
// written, and the field would take another number for it.
bool isWholeLine(std::string_view line) {
    if (line.find_first_not_of("0123456789-|") != std::string_view::npos) return false;
    RecordScan scan(line);
    const UserScoreStatus fields;
    const auto fits = [&scan]<typename Field>(const Field&) {
        return scan.atEnd() || std::in_range<Field>(scan.strtokToLongLong());
    };
    return scan.fieldCount() <= 6 && fits(fields.lScore) && fits(fields.lExperience) && fits(fields.lPearl) &&
           fits(fields.wUnlockMultiple) && fits(fields.wCannonMultiple) && fits(fields.iPayMoney);
}

// A negative purse or payment counts as none; the cannon multiple is held to the multiples there are.
void repair(UserScoreStatus& record) {
    record.lScore = std::max<int64_t>(record.lScore, 0);
    record.lPearl = std::max<int64_t>(record.lPearl, 0);
    record.iPayMoney = std::max(record.iPayMoney, 0);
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
    LocalData_QX_Helper::checkRecords();
    for (;;) {
        m_own = newPlayerRecord();
        const std::string line = PurseRecord::readLine();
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
    PurseRecord::writeLine(UserScoreToChar(m_own));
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
