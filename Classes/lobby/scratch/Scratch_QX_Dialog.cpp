#include "lobby/scratch/Scratch_QX_Dialog.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/render/Texture.h"
#include "engine/scene/RenderTexture.h"
#include "engine/storage/SaveTogether.h"
#include "foundation/dialog/AutoFireHold.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/storage/ClaimLanding.h"
#include "lobby/prize/GetSeaPrize_QX_Layer.h"
#include "server/core/Fishes_QX_ManageServer.h"

using namespace engine;

namespace {

constexpr int kTouchPriority = -384;
constexpr float kBrushRadius = 15;
constexpr float kBlankStaySeconds = 4;

// The card is clear when fewer pixels than this are left of its cover, which has about 88000.
constexpr int kCoveredLimitOfBlank = 48480;
constexpr int kCoveredLimit = 42420;

}  // namespace

void Scratch_QX_Dialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_ScratchDialog.json")) return;
    addChild(make<AutoFireHold>());
    onTap("Btn_Close", [this] { destroy(); });
    widget("Btn_Close")->setAvailable(false);
    setText("AtlasLabel_4", m_prize);
    show("AtlasLabel_4", m_prize > 0);
    if (m_prize <= 0) setImage("Image_3", "ScratchDialog4.png");
    addCover();
    addShadow();
}

void Scratch_QX_Dialog::onExit() {
    if (std::exchange(m_revealPending, false) && m_prize > 0) {
        // Nothing shows it, but one that cannot land is told: the frame does not wait for the disk.
        engine::SaveTogether claim(true);
        FishSpace::Fishes_QX_ManageServer::share()->UpdateServerScore(m_prize);
        landThenShow(claim, {});
    }
    DialogBase::onExit();
}

// The foil rides hidden on the cover until it is painted into it, so that the card waits for the foil's picture with
// the rest of its own: painted as the card opens, before that picture is in, it would be decoded on the game's thread.
// The card is painted in the first frame that it plays, which is before its first shown; a card whose pictures are
// all loaded already is painted at once.
void Scratch_QX_Dialog::addCover() {
    m_foil = Sprite::create("ScratchDialog3.png");
    const Size size = m_foil->size();
    m_foil->setPosition(size.centre());
    m_foil->setVisible(false);
    m_cover = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    widget("Cover")->addChild(m_cover);
    widget("Cover")->addChild(m_foil);
    const Picture* foil = m_foil->picture();
    if (foil && foil->texture->isLoaded()) {
        paintCover();
    } else {
        scheduleOnce(&Scratch_QX_Dialog::paintCover, 0);
    }
}

void Scratch_QX_Dialog::paintCover() {
    if (std::exchange(m_painted, true)) return;
    m_foil->setVisible(true);
    m_cover->drawNode(m_foil);
    m_foil->removeFromParent();
    m_foil = nullptr;
}

void Scratch_QX_Dialog::registerWithTouchDispatcher() {
    Input::addTouchHandler(this, kTouchPriority, false);
}

void Scratch_QX_Dialog::touchMoved(const Touch& touch) {
    if (!m_painted) return;
    m_cover->erase(m_cover->toLocal(touch.previous), m_cover->toLocal(touch.location), kBrushRadius);
}

void Scratch_QX_Dialog::touchEnded(const Touch&) {
    if (m_painted && m_revealPending && isClear()) resolve();
}

bool Scratch_QX_Dialog::isClear() const {
    // A pixel that has lost any of its channels counts as rubbed away.
    const auto covered = std::ranges::count_if(m_cover->bitmap().pixels,
                                               [](Pixel pixel) { return pixel.r && pixel.g && pixel.b && pixel.a; });
    return covered < (m_prize > 0 ? kCoveredLimit : kCoveredLimitOfBlank);
}

void Scratch_QX_Dialog::resolve() {
    m_revealPending = false;
    // Its advice is done with, and it would show through the pop-up's band.
    show("Hint", false);
    if (m_prize > 0) {
        // The prize lands synced on the writer's thread and shows a frame later, once it is on disk; the card stays
        // open meanwhile, and rubbing on claims nothing more. One that cannot land shows nothing and lets the card
        // close.
        engine::SaveTogether claim(true);
        FishSpace::Fishes_QX_ManageServer::share()->UpdateServerScore(m_prize);
        const WeakRef<Scratch_QX_Dialog> card(this);
        landThenShow(
            claim,
            [card, prize = m_prize] {
                if (card) GetSeaPrize_QX_Layer::open({{kPrizeCoins3, prize}})->closeWith(card.get());
            },
            [card](bool) {
                if (card) card->widget("Btn_Close")->setAvailable(true);
            });
    } else {
        widget("Btn_Close")->setAvailable(true);
        Pop_QX_Dialog::QX_createSimpleMsg("谢谢参与!");
        after(kBlankStaySeconds, [this] { destroy(); });
    }
}
