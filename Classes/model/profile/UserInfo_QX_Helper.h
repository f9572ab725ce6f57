// The player's profile: sex, head picture, nickname and the first-start mark.
// Every change to what screens show posts "ChangeUserInfo".
#pragma once

#include "model/save/SavedModel.h"

class UserInfo_QX_Helper : public SavedModel {
public:
    static constexpr int kHeadCount = 5;

    static UserInfo_QX_Helper* share();
    UserInfo_QX_Helper();

    static std::string randName();

    void SetSex(uint8_t sex);
    uint8_t GetSex() const { return m_cbSex; }

    void SetHeadDex(int head);
    int GetHeadDex() const { return m_iHeadDex >= 0 && m_iHeadDex < kHeadCount ? m_iHeadDex : 0; }

    // Sex and head in one number, as the rank services take them.
    int headCode() const { return m_cbSex * 100 + GetHeadDex(); }

    void SetNickName(const std::string& name);

    // "***" for a name that holds a word of the shield list. Reads that list, so not for every frame.
    std::string GetNickName() const;

    void SetUserSign(uint8_t sign);
    uint8_t GetUserSign() const { return static_cast<uint8_t>(m_iUserSign); }

private:
    void describe(SaveFields& f) override;
    void saveAndAnnounce();

    uint8_t m_cbSex = 0;
    int32_t m_iHeadDex = 0;
    std::string m_NickName;
    int32_t m_iUserSign = 0;
};
