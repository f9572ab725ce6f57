// The profile card: avatar, nickname, sex, country, VIP and medal standing, coins and the account id.
// It can share a picture of itself. The nickname is saved when the card closes.
#pragma once

#include <string>

#include "engine/widgets/TextField.h"
#include "foundation/dialog/DialogBase.h"

class UserInfo_QX_Layer_New : public DialogBase {
public:
    explicit UserInfo_QX_Layer_New(int64_t coins) : m_lUserScore(coins) {}

    void onEnter() override;
    void onExit() override;
    bool touchBegan(const engine::Touch& touch) override;

private:
    void bind(std::string_view button, std::function<void()> action);
    void bindButtons();

    void UpdateUserInfo_QX_Layer_New();
    void UpdateHead();
    void updateVip();
    void updateCountry();
    void showCountryInfo(bool open);

    void touchTextFieldEvent(engine::TextField::Event event);
    void slideTo(float height);
    void saveNickName();

    void shareScreenShot();
    void jniCallback(int code, const std::string& text);

    int64_t m_lUserScore;
    bool m_bShowCountry = false;
    std::string m_strCopyId;
    std::string m_nameAtOpening;  // As shown, so perhaps masked.
    engine::Ref<engine::TextField> m_nameField;
};
