#include "model/score/UserScore_QX_Helper.h"

#include <algorithm>

#include "foundation/config/Server_QX_Config.h"
#include "foundation/storage/LocalData_QX_Helper.h"
#include "foundation/storage/RecordScan.h"
#include "model/profile/UserClass_QX_Helper.h"
#include "model/score/Signature.h"

namespace {

UserScoreStatus newPlayerRecord() {
    const SysCfg& config = *Server_QX_Config::sharedCfg();
    return {.lScore = config.initUserScore,
            .lPearl = config.initUserGem,
            .wUnlockMultiple = UserScore_QX_Helper::kHighestMultiple,
            .wCannonMultiple = 1};
}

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
    m_own = newPlayerRecord();
    if (CharToUserScore(m_own, LocalData_QX_Helper::GetUserScore())) repair(m_own);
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
