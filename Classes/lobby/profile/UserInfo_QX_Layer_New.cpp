/*
 * Loads the card, fills it from the shared helpers and writes the player's edits back to them. Sex
 * and country are stored at the tap, while the nickname stays in the text field until onExit saves
 * it. A ChangeUserInfo event redraws only the avatar and the sex controls, so an edit in progress
 * in the name field is left alone. Most buttons go through bind(), which folds the country list
 * away before they act.
 */
#include "lobby/profile/UserInfo_QX_Layer_New.h"

#include "QX_GameView/base/GameScoreProxy.h"
#include "engine/Engine.h"
#include "engine/storage/Files.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/dialog/AutoFireHold.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/text/GbkToUtf8.h"
#include "foundation/text/StringId.h"
#include "foundation/ui/Game_QX_Tools.h"
#include "lobby/medals/MedalDisplay.h"
#include "lobby/medals/MedalInfo_QX_Layer.h"
#include "lobby/prize/PrizeDisplay.h"
#include "lobby/profile/UserHead_QX_Layer.h"
#include "model/profile/NameShield.h"
#include "model/profile/UserInfo_QX_Helper.h"
#include "model/rank/HOF_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"

using namespace engine;

namespace {

// Must stay 0, because ownSexPicture tests the sex as a plain truth value.
constexpr uint8_t kGirl = 0;
constexpr uint8_t kBoy = 1;

constexpr float kAboveKeyboard = 200;
constexpr float kSlideSeconds = 0.2f;
constexpr int kSlideActionTag = 1010;

constexpr const char* kScreenShotFile = "Screen_UserInfo.png";

constexpr MedalStandingWidgets kStanding{.medal = "Icon_UserInfo_Medal",
                                         .name = "Img_UserInfo_Medal",
                                         .score = "Num_UserInfo_Frution",
                                         .now = "Icon_UserInfo_Medal_Now",
                                         .next = "Icon_UserInfo_Medal_Next",
                                         .nextName = "Img_UserInfo_Medal_Next",
                                         .bar = "Img_Frution_Progress"};

void toast(int stringId) {
    Pop_QX_Dialog::QX_createSimpleMsg(FileString::getStringByID(stringId));
}

}  // namespace

void UserInfo_QX_Layer_New::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_UserInfoLayer_New.json")) return;
    addChild(make<AutoFireHold>());
    // Read before the card is filled, since the id label and the copy button both use this member.
    m_strCopyId = JniSink::getIDFA();
    m_nameField = widget<TextField>("TextField_NickName");
    m_nameField->setEventListener([this](TextField::Event event) { touchTextFieldEvent(event); });
    bindButtons();
    UpdateUserInfo_QX_Layer_New();
    updateCountry();
    // The country list starts open; the first tap on a button made with bind() closes it.
    showCountryInfo(true);
    observe("ChangeUserInfo", &UserInfo_QX_Layer_New::UpdateHead);
    QX_display(true);
}

void UserInfo_QX_Layer_New::onExit() {
    // The field is still null when the layout failed to load, because onEnter returned before
    // setting it.
    if (m_nameField) saveNickName();
    DialogBase::onExit();
}

bool UserInfo_QX_Layer_New::touchBegan(const Touch&) {
    // An Unfocused event is what checks the name and slides the card back down.
    m_nameField->unfocus();
    return true;
}

// Wraps a tap so that the country list closes first. The action comes last because it may destroy
// the layer, as that of the close button does.
void UserInfo_QX_Layer_New::bind(std::string_view button, std::function<void()> action) {
    onTap(button, [this, action = std::move(action)] {
        showCountryInfo(false);
        action();
    });
}

void UserInfo_QX_Layer_New::bindButtons() {
    bind("Btn_Public_Close", [this] { destroy(); });
    bind("Btn_UserInfo_Head", [this] { openDialogIn<UserHead_QX_Layer>(this); });
    bind("Btn_UserInfo_Change", [this] { m_nameField->focus(); });
    bind("Btn_UserInfo_Copy", [this] {
        JniSink::CopyText(m_strCopyId);
        toast(StringId::kCopied);
    });
    bind("Btn_UserInfo_Boy", [] { UserInfo_QX_Helper::share()->SetSex(kBoy); });
    bind("Btn_UserInfo_Girl", [] { UserInfo_QX_Helper::share()->SetSex(kGirl); });
    bind("Btn_Help", [this] { openDialogIn<MedalInfo_QX_Layer>(this); });
    bind("Btn_UserInfo_ScreenShot", [this] { shareScreenShot(); });

    // Not made with bind(): that would set m_bShowCountry to false before the toggle reads it, and
    // the list could never be closed with this button.
    onTap("Btn_Country", [this] { showCountryInfo(!m_bShowCountry); });
    for (int country = 0; country < HOF_QX_Helper::kCountryCount; ++country) {
        bind(formatText("Btn_Country_%d", country), [this, country] {
            // Stored first, as updateCountry reads the id back from the helper.
            HOF_QX_Helper::share()->changeCountry(country);
            updateCountry();
        });
    }

    widget<CheckBox>("CheckBox_UserInfo_Sex")->setChangeListener([](bool boy) {
        Sound_QX_Helper::share()->playClick();
        UserInfo_QX_Helper::share()->SetSex(boy ? kBoy : kGirl);
    });
}

void UserInfo_QX_Layer_New::UpdateUserInfo_QX_Layer_New() {
    UpdateHead();
    // Field and member get the same converted text, so an untouched name compares equal in
    // saveNickName. Otherwise a masked name could be stored over the real one.
    m_nameAtOpening = GbkToUtf8::ConvertGBKToUtf8(UserInfo_QX_Helper::share()->GetNickName());
    m_nameField->setText(m_nameAtOpening);
    updateVip();
    showMedalStanding(root(), kStanding);
    setText("Num_UserInfo_Score", m_lUserScore);
    GameScoreProxy::share()->addLabelAtlas(ownCoinsKind(), widget<DigitLabel>("Num_UserInfo_Score"));
    setText("UILabel_UserInfo_ID", m_strCopyId);
}

void UserInfo_QX_Layer_New::UpdateHead() {
    const UserInfo_QX_Helper* user = UserInfo_QX_Helper::share();
    const bool boy = user->GetSex() != kGirl;
    setImage("Img_UserInfo_Head", UserHead_QX_Layer::ownSexPicture(user->GetHeadDex()));
    widget<CheckBox>("CheckBox_UserInfo_Sex")->setChecked(boy);
    for (const auto& [name, chosen] : {std::pair{"Btn_UserInfo_Boy", boy}, {"Btn_UserInfo_Girl", !boy}}) {
        // The chosen sex cannot be tapped again; the other button becomes touchable in the same
        // pass.
        widget(name)->setTouchable(!chosen);
        ui::show(widget(name), "Image_Point", chosen);
    }
}

// From the last level but one on, the bar is always full.
void UserInfo_QX_Layer_New::updateVip() {
    // Progress counts from the floor of the present level, not from zero. If that level starts at
    // 100, the next at 300, and 150 has been paid, have is 50, need is 200, the bar stands at 25
    // percent and the label reads 50/200.
    const VipLevel_QX_Helper* vip = VipLevel_QX_Helper::share();
    const int level = vip->getVipLevel();
    const int next = vip->getNextVipLevel();
    const int floor = VipLevel_QX_Helper::getMoneyByLevel(level);
    const int have = vip->getPayMoney() - floor;
    // Near the top, need is set to have, so both numbers of the label agree. Below that, the
    // minimum of 1 keeps the divisor positive even if two levels cost the same.
    const int need =
        next >= VipLevel_QX_Helper::kTopLevel ? have : std::max(VipLevel_QX_Helper::getMoneyByLevel(next) - floor, 1);
    setImage("Img_UserInfo_Vip", formatText("Img_Public_Vip%d.png", level));
    // Comparing first caps the bar at 100 and also keeps a need of 0, which occurs near the top
    // when have is 0, out of the division.
    widget<LoadingBar>("Img_UserInfo_Progress")->setPercent(have >= need ? 100 : 100.0f * have / need);
    setText("Label_Vip", formatText("%d/%d", have, need));
}

void UserInfo_QX_Layer_New::updateCountry() {
    setImage("Btn_Country", formatText("Icon_HOFDialog_%d.png", HOF_QX_Helper::share()->getCountryId()));
}

void UserInfo_QX_Layer_New::showCountryInfo(bool open) {
    // Kept in step with the widget, since the country button toggles from this value.
    m_bShowCountry = open;
    show("Img_CountryBg", open);
}

// The card rises when editing starts and sinks only once the name is acceptable. A shielded word
// brings a message and returns the focus, so the card stays raised for another try.
void UserInfo_QX_Layer_New::touchTextFieldEvent(TextField::Event event) {
    if (event == TextField::Event::Focused) slideTo(kAboveKeyboard);
    if (event != TextField::Event::Unfocused) return;
    if (!holdsShieldedWord(m_nameField->text())) return slideTo(0);
    Pop_QX_Dialog::QX_createSimpleMsg("昵称不符合规范,请重新修改");
    m_nameField->focus();
}

void UserInfo_QX_Layer_New::slideTo(float height) {
    // A slide still running would pull against the new one. The target is absolute, so a slide
    // that starts halfway still ends at the right height.
    stopAction(kSlideActionTag);
    runAction(act::moveTo(kSlideSeconds, {0, height}), kSlideActionTag);
}

void UserInfo_QX_Layer_New::saveNickName() {
    const std::string name = m_nameField->text();
    // The shield is checked again because the card can close while a rejected name is still in the
    // field. An unchanged, empty or shielded name leaves the stored one as it was.
    if (name != m_nameAtOpening && !name.empty() && !holdsShieldedWord(name)) {
        UserInfo_QX_Helper::share()->SetNickName(name);
    }
}

void UserInfo_QX_Layer_New::shareScreenShot() {
    // The picture must be on disk before its path is handed over; if it cannot be made, nothing is
    // shared. The outcome of the sharing arrives in jniCallback.
    if (!Game_QX_Tools::ScreenShoot(kScreenShotFile)) return toast(StringId::kShareFailed);
    JniSink::share()->TencentWeiXinSharePicture({this, &UserInfo_QX_Layer_New::jniCallback},
                                                Files::writableFolder() + kScreenShotFile);
}

void UserInfo_QX_Layer_New::jniCallback(int code, const std::string& text) {
    // Replies with another code are ignored. Only the text "1" means success.
    if (code == HostResult::kSharePicture) toast(text == "1" ? StringId::kShareSucceeded : StringId::kShareFailed);
}
