/*
 * Keeps the profile in UserInfo.dat. Setters save at once, and those for sex, head and nickname
 * also announce the change so that screens can refresh. The nickname is stored as given and masked
 * only when read.
 */
#include "model/profile/UserInfo_QX_Helper.h"

#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "model/common/Draw.h"
#include "model/newplayer/NewPlayerActive_QX_Helper.h"
#include "model/profile/NameShield.h"

namespace {

constexpr size_t kRandomNameLength = 8;
constexpr std::string_view kNameAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kNameWhenLost = "kt_01";
constexpr int kStatisticRename = 1505;

}  // namespace

UserInfo_QX_Helper* UserInfo_QX_Helper::share() {
    static auto* instance = new UserInfo_QX_Helper;
    return instance;
}

UserInfo_QX_Helper::UserInfo_QX_Helper() : SavedModel("UserInfo.dat"), m_NickName(randName()) {
    load();
}

void UserInfo_QX_Helper::describe(SaveFields& f) {
    // Set before the read below, so the constructor's random name does not survive a load: when
    // the save supplies no name, this fixed one stands.
    if (f.loading()) m_NickName = kNameWhenLost;
    f("m_cbSex", m_cbSex);
    f("m_iHeadDex", m_iHeadDex);
    f("m_NickName", m_NickName);
    f("m_iUserSign", m_iUserSign);
}

std::string UserInfo_QX_Helper::randName() {
    return drawText(kRandomNameLength, kNameAlphabet);
}

void UserInfo_QX_Helper::SetSex(uint8_t sex) {
    m_cbSex = sex;
    saveAndAnnounce();
}

void UserInfo_QX_Helper::SetHeadDex(int head) {
    m_iHeadDex = head;
    saveAndAnnounce();
}

void UserInfo_QX_Helper::SetNickName(const std::string& name) {
    // An unchanged name must end here, or it would reach the rename task and the rename statistic.
    if (name == m_NickName) return;
    m_NickName = name;
    saveAndAnnounce();
    NewPlayerActive_QX_Helper::share()->QX_CheckNewPayerTask(NewPlayerTask::ChangeNickName);
    PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticRename);
}

std::string UserInfo_QX_Helper::GetNickName() const {
    return holdsShieldedWord(m_NickName) ? "***" : m_NickName;
}

void UserInfo_QX_Helper::SetUserSign(uint8_t sign) {
    m_iUserSign = sign;
    // Saves without the notice that the other setters post.
    save();
}

void UserInfo_QX_Helper::saveAndAnnounce() {
    save();
    postNotification("ChangeUserInfo");
}
