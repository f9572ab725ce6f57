/*
 * Builds the map of ladder levels as a scene of its own and lets the player enter an open one.
 * onEnter() loads the layout, binds the buttons, asks for the level tasks and only then builds the
 * chart, scrolls it and fills in the profile. The cells hold the task state of the moment they
 * were made, so a change reaches the screen through a full rebuild in QX_UpdateScollView(). Taps
 * on a cell end in chooseLevel(), which checks for a task update before it reads the level.
 */
#include "QX_GameView/levelmap/Toll_QX_Layer.h"

#include "QX_GameView/base/GameScoreProxy.h"
#include "engine/Engine.h"
#include "foundation/dialog/DialogPictures.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "lobby/plaza/Plaza_QX_Layer.h"
#include "lobby/profile/UserInfo_QX_Layer_New.h"
#include "lobby/scene/GameScene.h"
#include "lobby/scene/Socket_QX_Sink.h"
#include "model/profile/UserInfo_QX_Helper.h"
#include "model/task/ThroughTask_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "store/shop/Store_QX_Dialog.h"

using namespace engine;
using FishSpace::Fishes_QX_ManageServer;

namespace {

constexpr int kFirstLevel = ThroughTask_QX_Helper::kFirstLadderLevel;
constexpr int kLastLevel = ThroughTask_QX_Helper::kLastLevel;
constexpr int kStatisticLevelEntered = 5103;

constexpr Point kFirstCell{135, 290};
constexpr float kCellPitch = 230;

// The chart starts to follow the player after this level, by so many percent a level, and stops before the last two.
constexpr int kLastLevelInFirstView = 13;
constexpr int kLastLevelFollowed = 28;
constexpr float kPercentPerLevel = 6.65f;

// Two copies of a picture, with consecutive tags, that drift to the left.
struct DriftingPair {
    const char* picture;
    int firstTag;
    float pointsPerFrame;
    float overlap;
};
constexpr std::array kBackground{DriftingPair{"Tidelorn_GoldenFisheryDialog_Bg_Back.png", 200, 0.05f, 1},
                                 DriftingPair{"Tidelorn_GoldenFisheryDialog_Bg_Mid.png", 202, 0.1f, 1},
                                 DriftingPair{"Tidelorn_GoldenFisheryDialog_Bg_Front.png", 204, 0.2f, 3}};

// A level without a chest entry counts as open to a multiple of 1.
int lowestMultiple(int level) {
    const LockScene* chest = g_GlobalUnits.getTollChest(level);
    return chest ? chest->minCannon : 1;
}

Action* bobbing() {
    // Each half of the swing draws 0.4, 0.5 or 0.6 seconds when the action is made, so
    // neighbouring islands drift out of step.
    const auto seconds = [] { return static_cast<float>(lrand48() % 3 + 4) / 10; };
    return act::forever(act::sequence(
        {act::moveBy(seconds(), {0, 7}, ease::sineInOut), act::moveBy(seconds(), {0, -7}, ease::sineInOut)}));
}

}  // namespace

void Toll_QX_Layer::open() {
    GameScene* scene = GameScene::create();
    scene->addChild(make<Toll_QX_Layer>());
    Director::instance().replaceScene(scene);
}

void Toll_QX_Layer::onEnter() {
    DialogBase::onEnter();
    // The lobby's pictures go as the map comes: it waits a few frames hidden for its own, decoded on the worker,
    // rather than decoding them in its first.
    DialogPictures::screenOpened(this);
    Sound_QX_Helper::share()->playBackMusic(SoundId::kMusicLobby);
    addBackground();
    // What follows looks up widgets of this layout, so without it the layer stops here.
    if (!QX_setJsonFile("Tidelorn_TollLayer.json")) return;
    bindButtons();

    Socket_QX_Sink::g_pSocket_QX_Sink = nullptr;
    Fishes_QX_ManageServer::share()->Init(nullptr, nullptr);
    ThroughTask_QX_Helper::share()->CheckTollUpdate();
    observe("ChangeUserInfo", &Toll_QX_Layer::UpdateUserInfo);
    observe("PayAddScore", &Toll_QX_Layer::UpdateUserInfo);
    QX_sendLobbyData(LobbyRequest::LevelTasks);
    ThroughTask_QX_Helper::share()->sendTollInfo();

    // Once, after the tasks' replies above, which come at once: each build makes every stop of the ladder anew.
    QX_UpdateScollView();
    updateTollOpen();
    UpdateUserInfo();
    setText("score", Fishes_QX_ManageServer::getRealScore());
    GameScoreProxy::share()->addLabelAtlas(emType::Coins, widget<DigitLabel>("score"), 1);
}

bool Toll_QX_Layer::QX_onLobbyDataEvent(LobbyReply sub, Payload) {
    // The reply can come before the layout is there, and is then left unhandled like replies of
    // other kinds.
    if (sub != LobbyReply::LevelTask || !getTouchGroup()) return false;
    // Before its first build the chart has nothing to bring up to date.
    if (m_chartBuilt) QX_UpdateScollView();
    return true;
}

void Toll_QX_Layer::addBackground() {
    for (const DriftingPair& pair : kBackground) {
        const Sprite* first = addAt(Sprite::create(pair.picture), kScreenCentre, 0, pair.firstTag);
        // The second copy starts one period to the right, a period being the width less the
        // overlap that hides the seam.
        addAt(Sprite::create(pair.picture), kScreenCentre + Point{first->size().width - pair.overlap, 0}, 0,
              pair.firstTag + 1);
    }
    schedule(&Toll_QX_Layer::autoMoveBg);
}

void Toll_QX_Layer::autoMoveBg() {
    for (const DriftingPair& pair : kBackground) {
        for (const int tag : {pair.firstTag, pair.firstTag + 1}) {
            Node* copy = childByTag(tag);
            const float period = copy->size().width - pair.overlap;
            const float x = copy->position().x - pair.pointsPerFrame;
            // A copy that has gone a full period left of the centre jumps two periods right, just
            // behind its twin. With a width of 1000 and an overlap of 1 it goes from -999 to +999
            // while the twin stands at the centre.
            copy->setPositionX(x <= kScreenCentre.x - period ? x + 2 * period : x);
        }
    }
}

void Toll_QX_Layer::bindButtons() {
    onTap("Btn_Close", Plaza_QX_Layer::open);
    onTap("Btn_UserInfo",
          [this] { openDialogIn<UserInfo_QX_Layer_New>(this, FishSpace::Fishes_QX_ManageServer::getRealScore()); });
    onTap("Btn_Store", [this] { openDialogIn<Store_QX_Dialog>(this); });
}

void Toll_QX_Layer::UpdateUserInfo() {
    const UserInfo_QX_Helper& profile = *UserInfo_QX_Helper::share();
    setImage("Img_Vip", formatText("Img_Public_Vip%d.png", VipLevel_QX_Helper::share()->getVipLevel()));
    setImage("Btn_UserInfo", formatText(profile.GetSex() ? "Img_Public_HeadBoy%d.png" : "Img_Public_HeadGirl%d.png",
                                        profile.GetHeadDex()));
    setText("Label_NickName", profile.GetNickName());
}

void Toll_QX_Layer::updateTollOpen() {
    const int finished = ThroughTask_QX_Helper::share()->GetMaxOpenTollID();
    if (finished > kLastLevelFollowed) return;
    // Up to level 13 the chart stays at 0 percent; level 20 gives 7 * 6.65 = 46.55, and level 28
    // gives 99.75.
    const auto levelsOn = static_cast<float>(std::max(finished - kLastLevelInFirstView, 0));
    widget<ScrollView>("ScrollView_6")->scrollToPercent(levelsOn * kPercentPerLevel, 1);
}

void Toll_QX_Layer::QX_UpdateScollView() {
    // From here on a LevelTask reply rebuilds the chart instead of being passed over.
    m_chartBuilt = true;
    Panel* chart = widget<ScrollView>("ScrollView_6")->content();
    chart->removeAllChildren();
    for (int level = kFirstLevel; level <= kLastLevel; ++level) {
        // Cells stand 230 points apart: the first at x 135, the second at 365.
        chart->addAt(QX_CreateLockCell(level),
                     kFirstCell + Point{kCellPitch * static_cast<float>(level - kFirstLevel), 0});
    }
}

Widget* Toll_QX_Layer::QX_CreateLockCell(int level) {
    // The entry is used without a test, so each level from kFirstLevel to kLastLevel must have
    // one.
    const ThroughTaskInfo& task = *ThroughTask_QX_Helper::share()->getThroughTaskInfo(level);
    // The player sees levels counted from 1, wherever the ladder starts among the level ids.
    const int ordinal = level - kFirstLevel + 1;
    auto* cell = root()->instantiate<Button>("Cell");
    cell->setName(formatText("Btn_Toll_%d", level));
    // The island's picture depends on lOpenTime alone, while the frame and the signs below follow
    // bOpen.
    ui::setImage(cell, "Island", task.lOpenTime ? formatText("Toll_%d.png", ordinal) : "Img_TollLayer_4.png");
    cell->setPicture(task.bOpen ? "Img_TollLayer_7.png" : "Img_TollLayer_5.png");
    cell->get("Island")->runAction(bobbing());
    ui::setText(cell, "Number", FileString::format(StringId::kLevelNumber, ordinal));
    ui::setText(cell, "Reward", task.Reward);
    ui::setText(cell, "Multiple", formatText("%d倍起", lowestMultiple(level)));
    // The route leads on to the next cell, so the last level has none.
    ui::show(cell, "Route", level < kLastLevel);
    // Exactly one of the three signs shows: Locked for a closed level, and for an open one
    // Finished or Go.
    ui::show(cell, "Locked", !task.bOpen);
    ui::show(cell, "Finished", task.bOpen && task.finished());
    ui::show(cell, "Go", task.bOpen && !task.finished());

    auto* go = cell->get<Button>("Go");
    // Renamed only now, because the lookups above find the button as "Go".
    go->setName(formatText("Btn_GoToll_%d", level));
    // 出发 enters the level like the cell itself: a button that says "set off" and only clicks reads as broken.
    for (Widget* button : {cell, go}) ui::onTap(button, [this, level] { chooseLevel(level); });
    return cell;
}

void Toll_QX_Layer::chooseLevel(int level) {
    // A map left open over midnight enters the level with the new day's task, not with yesterday's finished one.
    if (ThroughTask_QX_Helper::share()->CheckTollUpdate()) QX_UpdateScollView();
    // Looked up after the check, so that the tests below see the updated task.
    const ThroughTaskInfo& task = *ThroughTask_QX_Helper::share()->getThroughTaskInfo(level);
    // A locked level only explains its reward and its lowest multiple; nothing is entered or
    // counted.
    if (!task.bOpen) {
        Pop_QX_Dialog::QX_createSimpleMsg(
            FileString::format(StringId::kLevelLocked, task.Reward, lowestMultiple(level)));
        return;
    }
    Plaza_QX_Layer::switchToll(true, level);
    PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticLevelEntered, 1);
}
