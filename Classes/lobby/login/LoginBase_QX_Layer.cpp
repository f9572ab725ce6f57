/*
 * Hosts the title view and stands in as the game server's client while no table is open. On
 * entering it hands itself to the server, adds the title view and, if asked to, reports the lost
 * connection. Score updates then arrive in QX_UpdateScore, which fetches both balances from the
 * server and passes them to showBalance.
 */
#include "lobby/login/LoginBase_QX_Layer.h"

#include "QX_GameView/base/NumberScroll.h"
#include "engine/scene/Menu.h"
#include "engine/widgets/DigitLabel.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/dialog/DialogPictures.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "foundation/text/TextUtils.h"
#include "foundation/ui/TouchPriority.h"
#include "lobby/login/GameLoginView_QX_Layer.h"
#include "lobby/scene/GameScene.h"
#include "server/core/Fishes_QX_ManageServer.h"

using namespace engine;
using Server = FishSpace::Fishes_QX_ManageServer;

namespace {

constexpr int kScoreTag = 5;
constexpr int kPearlTag = 6;
constexpr int kViewTag = 10;
constexpr float kRollSeconds = 1;

}  // namespace

void LoginBase_QX_Layer::open(bool connectionLost) {
    ReplaceMainGameLayer(GameScene::createScreen<LoginBase_QX_Layer>(connectionLost));
}

Menu* LoginBase_QX_Layer::QX_CustomButton(std::string_view picture, Point position, int tag) {
    Menu* button = FrontScreen::QX_CustomButton(picture, position, tag);
    button->setTouchPriority(TouchPriority::kDialog);
    return button;
}

Menu* LoginBase_QX_Layer::CreateButton(std::string_view picture, Point position, int tag) {
    // Names the base version on purpose: the override above would give the button the priority of
    // the dialogs.
    Menu* button = FrontScreen::QX_CustomButton(picture, position, tag);
    addChild(button);
    return button;
}

void LoginBase_QX_Layer::onEnter() {
    FrontScreen::onEnter();
    // Back from the lobby after a table, which let the login's pictures go, it waits a few frames hidden for its
    // background rather than decoding it in its first.
    DialogPictures::screenOpened(this);
    setTag(kTag);
    Server::share()->Init(nullptr, this);

    auto* view = make<GameLoginView_QX_Layer>(this);
    view->setTag(kViewTag);
    view->enter();

    setKeypadEnabled(true);
    if (m_connectionLost) Pop_QX_Dialog::createOk(this, FileString::getStringByID(StringId::kConnectionLost));
}

void LoginBase_QX_Layer::onExit() {
    FrontScreen::onExit();
    // The title view started this music when it entered; it is stopped here, with the whole
    // screen.
    Sound_QX_Helper::share()->stopBackMusic();
}

void LoginBase_QX_Layer::keyBackClicked() {
    RemovePopDialog(true);
    JniSink::ExitGame();
}

// Seat and value are ignored, since the balances are read afresh. The two flags only decide
// whether a label rolls to its new number or jumps there.
void LoginBase_QX_Layer::QX_UpdateScore(uint16_t, bool rollScore, bool rollPearls, int) {
    showBalance(kScoreTag, Server::getRealScore(), rollScore);
    showBalance(kPearlTag, Server::getRealPearl(), rollPearls);
    playSound(SoundId::kCoins);
}

void LoginBase_QX_Layer::showBalance(int labelTag, int64_t value, bool roll) {
    auto* label = childByTag<DigitLabel>(labelTag);
    // A screen without this label has nothing to update.
    if (!label) return;
    if (!roll) return label->setText(std::to_string(value));
    // The roll starts from the number on the label, read back from its text: a label at 500 with a
    // new value of 800 runs from 500 to 800 within kRollSeconds.
    NumberScroll::create(label, leadingNumber(label->text()), value, kRollSeconds)->run();
}

void LoginBase_QX_Layer::SendReceiveLand() {
    QX_sendData(GameRequest::ReceiveLand);
}
