#include "QX_GameView/loading/GameLoad_QX_Layer.h"

#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "QX_GameView/loading/GameTips.h"
#include "QX_GameView/match/model/Match_New_QX_Helper.h"
#include "QX_GameView/match/model/Match_QX_Helper.h"
#include "QX_GameView/match/table/MatchGame_QX_Layer.h"
#include "QX_GameView/match/table/Match_NewGame_QX_Layer.h"
#include "QX_GameView/table/SingleGame_QX_Layer.h"
#include "engine/Engine.h"
#include "engine/core/FreedMemory.h"
#include "engine/render/Renderer.h"
#include "foundation/config/ReadConfigThread.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/net/KTHttpClient.h"
#include "foundation/settings/Settings.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/storage/LocalData_QX_Helper.h"
#include "foundation/text/Format.h"
#include "foundation/text/GbkToUtf8.h"
#include "lobby/plaza/Plaza_QX_Layer.h"
#include "lobby/scene/GameScene.h"
#include "model/common/Draw.h"
#include "model/rank/HOF_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/sim/FishConfInfo.h"
#include "server/sim/FishToll_QX_Gate.h"
#include "server/sim/Fish_QX_Task.h"

using namespace engine;
using namespace FishSpace;

namespace {

constexpr int kReachabilityRequest = 10;
constexpr int kGuidedLevel = 1;
constexpr float kSecondsPerTip = 2;
constexpr float kSecondsPerSheet = 1 / 33.0f;
// A mask is drawn on one sheet, its stencil on a second.
constexpr size_t kTableMaskDepth = 2;

std::string seabedOf(int number) {
    return formatText("toll_bg_%d.png", number);
}

// What every table shows beside its fish and seabeds, loaded a sheet a step: bullets, nets, cannons, coins, the
// water, the HUD and the task panel.
constexpr std::array kCommonSheets{
    "Tidelorn_batch_frame_bullet.plist", "GoldIcon.plist",  "Tidelorn_Net.plist",  "Tidelorn_GunFrame.plist",
    "Tidelorn_TollEffect.plist",         "shuibowen.plist", "task_frame_bg.plist", "Tidelorn_Hud.plist",
};

// What a table may show later: its seats, prizes and notices, and the effects of a big catch and a celebration,
// with the pictures of their own that a boss's warning light, the frost of a freeze, the fish's prize marks, the
// golden cannon's seconds and the submarine's score show. Decoded on the worker while the sheets above load, and
// loaded with the seabed as the table opens. The games of chance (the lottery, the gold finger, the scratch card,
// the wish dragon) draw their sheet only in their own dialogs, which wait for it.
constexpr std::array kTableEffects{
    "GoldFrame.plist",
    "Icons.plist",
    "Kit.plist",
    "Tidelorn_People.plist",
    "Tidelorn_AlertMessageLayer.plist",
    "Tidelorn_Notices.plist",
    "Tidelorn_BigCatch.plist",
    "Tidelorn_Celebrations.plist",
    "Num_GameView_Gun.png",
    "Singlewin0.png",
    "Singlewin1.png",
    "NoticeBG_1.png",
    "freeze_frost.png",
    "Fishtop.png",
    "JinPao_Num.png",
    "Num_LuckyEgg_lan.png",
};

// An arena's interface, both kinds: its room's title, the score panels, the shields, bombs and their digits.
constexpr std::array kArenaSheets{"Tidelorn_Match.plist"};

bool opensAnArena() {
    return Match_QX_Helper::share()->getRoom() != 0 || Match_New_QX_Helper::share()->getRoom() != 0;
}

}  // namespace

void GameLoad_QX_Layer::open(int level) {
    auto* screen = GameScene::createScreen<GameLoad_QX_Layer>();
    screen->setToll(static_cast<uint8_t>(level));
    ReplaceMainGameLayer(screen);
}

GameLoad_QX_Layer::GameLoad_QX_Layer(GameScene* scene) : BaseView_QX_Layer(scene) {
    Clock::reseed();
}

void GameLoad_QX_Layer::onEnter() {
    BaseView_QX_Layer::onEnter();
    Sound_QX_Helper::share()->stopAllEffects();
    Sound_QX_Helper::share()->stopBackMusic();
    m_layout = Layout::load("Tidelorn_GameLoadLayer.json");
    if (!m_layout) return giveUp();
    addChild(m_layout);
    m_layout->playAnimation("Animation0");

    g_GlobalUnits.m_currentToll = m_level;
    if (m_level != kGuidedLevel) LocalData_QX_Helper::SaveGuide();
    m_tips = readGameTips();
    listSheets();
    sendCheckNetRequest();
    randTip();
}

void GameLoad_QX_Layer::listSheets() {
    LocalData_QX_Helper::initTollFishCfg(m_level);
    Fish_QX_Task::share()->readConfig(m_level);
    for (const auto* types :
         {&FishConfInfo::bigFish(), &FishConfInfo::smallFish(), &Fish_QX_Task::share()->fishInfos()}) {
        for (const SingleFishInfo& type : *types) m_sheets.push_back(type.sheetName);
    }
    m_sheets.insert(m_sheets.end(), kCommonSheets.begin(), kCommonSheets.end());
    if (opensAnArena()) m_sheets.insert(m_sheets.end(), kArenaSheets.begin(), kArenaSheets.end());
    std::vector<std::string> all = m_sheets;
    all.insert(all.end(), kTableEffects.begin(), kTableEffects.end());
    // What the table's dialogs show is held by each of them while it is open (DialogPictures).
    m_pictures = Pictures::hold(all);
    // What the lobby drew goes now rather than a sheet a frame once the table's are in: with both loaded, and the
    // worker's decoded sheets waiting beside them, the process would hold 30 to 50 MB more while the table loads.
    Pictures::unloadAllNotHeld();
}

void GameLoad_QX_Layer::sendCheckNetRequest() {
    if (!Server_QX_Config::sharedCfg()->needNet) return startLoad();
    KTHttpClient::share()->AsyncGetWebsiteContent(Settings::get().reachabilityProbe, this, kReachabilityRequest);
}

void GameLoad_QX_Layer::QX_CallBackAsyncHttpRes(const std::string&, const std::string&, int, int error) {
    if (std::exchange(m_answered, true)) return;
    if (error != 0) return giveUp();
    startLoad();
}

void GameLoad_QX_Layer::startLoad() {
    schedule(&GameLoad_QX_Layer::randTip, kSecondsPerTip);
    schedule(&GameLoad_QX_Layer::UpdataLoadTextsure, kSecondsPerSheet);
}

void GameLoad_QX_Layer::randTip() {
    if (m_tips.empty()) return;
    const auto tip = m_tips.begin() + drawBelow(m_tips.size());
    m_layout->get<Label>("Label_Tip")->setText(GbkToUtf8::ConvertGBKToUtf8(*tip));
    m_tips.erase(tip);
}

// A sheet a step, each decoded by the worker since the screen opened, or by this thread when the worker has not come
// to it yet.
void GameLoad_QX_Layer::UpdataLoadTextsure() {
    if (m_loaded == m_sheets.size()) return enterTable();
    // The screen before is gone by the first step: what it held goes back before the table's sheets come in.
    if (m_loaded == 0) giveBackFreedMemory();
    Pictures::preload(m_sheets[m_loaded++]);
    const float share = static_cast<float>(m_loaded) / static_cast<float>(m_sheets.size());
    auto* bar = m_layout->get<LoadingBar>("ProgressBar");
    bar->setPercent(100 * share);
    m_layout->get("Swimmer")->setPositionX(bar->boundingBox().x + bar->size().width * share);
}

void GameLoad_QX_Layer::enterTable() {
    unscheduleAll();
    ReadConfigThread::share();
    // The sound of sitting down too, which the table's first frame would decode.
    Sound_QX_Helper::share()->preloadEffect(
        {SoundId::kEnterTable, SoundId::kShot, SoundId::kNet, SoundId::kCoins, SoundId::kBigCatch});
    Server_QX_Config::share()->loadcfg(true);
    Fishes_QX_ManageServer* server = Fishes_QX_ManageServer::share();
    server->Init(nullptr, nullptr);
    server->loadCfg();
    server->getTollGate()->RandBGID(m_level);
    // The first seabed now; each of the others is decoded on the worker when its tide is announced.
    const std::vector<std::string> seabeds{seabedOf(server->getTollGate()->GetNowTollGateBackID())};
    for (const char* effects : kTableEffects) Pictures::preload(effects);
    PictureHold seabedsHeld = Pictures::hold(seabeds);
    Pictures::preload(seabeds.front());
    // What the table's first frame, and the lobby after it, would otherwise read and look up the first time, and the
    // sheets of the masks that the table draws from its first frame on.
    UIGame_QX_Layer::lookUpAhead();
    Plaza_QX_Layer::lookUpAhead();
    HOF_QX_Helper::readNamesAhead();
    Renderer::instance().makeSheetsAhead(kTableMaskDepth);

    // The table keeps what it can show loaded while it stands.
    const auto open = [&]<typename Table>(Table* table) {
        table->keepPictures(std::move(m_pictures), std::move(seabedsHeld));
        ReplaceMainGameLayer(table);
    };
    if (Match_QX_Helper::share()->getRoom() != 0) {
        open(GameScene::createScreen<MatchGame_QX_Layer>());
    } else if (Match_New_QX_Helper::share()->getRoom() != 0) {
        open(GameScene::createScreen<Match_NewGame_QX_Layer>());
    } else {
        open(GameScene::createScreen<SingleGame_QX_Layer>());
    }
    // The loading let go of many of its own blocks; the table would hold them, a few MB, for as long as it stands.
    giveBackFreedMemory();
}

// With a match room still set, the next table of any kind would open as that match.
void GameLoad_QX_Layer::giveUp() {
    Match_QX_Helper::share()->setRoom(0);
    Match_New_QX_Helper::share()->setRoom(0);
    g_GlobalUnits.m_currentToll = 0;
    Plaza_QX_Layer::open();
}
