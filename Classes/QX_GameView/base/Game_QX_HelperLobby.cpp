// The rippling background of the lobby.
#include "QX_GameView/base/Game_QX_Helper.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr int kBackgroundZOrder = -100;
constexpr int kRipplingTag = 1234;

constexpr float kWaveSeconds = 10;
constexpr int kWaveCells = 8;
constexpr int kWaveCount = 5;
constexpr float kWaveAmplitude = 6;

}  // namespace

void Game_QX_Helper::addLobbyBG(Node* layer, float aspectRatio, Point position) {
    const std::string_view picture = aspectRatio > 1 ? "LoginBGW.jpg" : "LoginBGL.jpg";
    if (!Pictures::get(picture)) return;
    // Both copies share position and z-order, so the order of adding puts the tagged one on top,
    // where startWaves3D finds it.
    for (const int tag : {kNoTag, kRipplingTag})
        layer->addAt(Sprite::create(picture), position, kBackgroundZOrder, tag);
}

void Game_QX_Helper::startWaves3D(Node* layer) {
    // Needs addLobbyBG to have run on the same layer; if that found no picture, there is no tagged
    // copy and nothing ripples.
    if (auto* background = layer->childByTag<Sprite>(kRipplingTag)) {
        background->runAction(act::forever(act::waves(kWaveSeconds, kWaveCells, kWaveCount, kWaveAmplitude)));
    }
}
