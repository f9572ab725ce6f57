#include "QX_GameView/hud/StoreAhead.h"

#include <algorithm>

#include "QX_GameView/hud/HudRules.h"
#include "activity/hub/HolidayActive_QX_Helper.h"
#include "activity/hub/HolidayActive_QX_Layer.h"
#include "engine/scene/Director.h"
#include "foundation/dialog/DialogBase.h"
#include "lobby/help/FishHelp_QX_Layer.h"
#include "store/offers/FirstPay_QX_Dialog.h"
#include "store/shop/Store_QX_Dialog.h"

using namespace engine;

namespace {

// After the table's own first frames, which load what it draws.
constexpr float kFirstLookSeconds = 0.5;
constexpr float kLookEverySeconds = 0.25;

}  // namespace

void StoreAhead::onEnter() {
    Node::onEnter();
    m_partsAsked = 0;
    m_forgotten = false;
    m_hubPartsAsked = 0;
    m_hubForgotten = false;
    after(kFirstLookSeconds, [this] { schedule(&StoreAhead::look, kLookEverySeconds); });
}

void StoreAhead::onExit() {
    Node::onExit();
    m_ahead.forget();
    m_hubAhead.forget();
}

void StoreAhead::lookForHub(bool dialogStands) {
    if (dialogStands) {
        if (!std::exchange(m_hubForgotten, true)) m_hubAhead.forget();
        return;
    }
    m_hubForgotten = false;
    if (!hud::inRoom() || HolidayActive_QX_Helper::share()->GetActive_BtnPos(0) == kNoActivity) return;
    // A layout a look, as the store's.
    if (m_hubPartsAsked == 0) {
        HolidayActive_QX_Layer::decodeAhead(m_hubAhead);
    } else if (m_hubPartsAsked == 1) {
        HolidayActive_QX_Layer::decodePageAhead(m_hubAhead);
    } else if (m_hubPartsAsked == 2) {
        FishHelp_QX_Layer::decodeAhead(m_hubAhead);
        m_hubPictures = m_hubAhead.asked();
    } else {
        m_hubAhead.ask(m_hubPictures);
    }
    m_hubPartsAsked = std::min(m_hubPartsAsked + 1, 3);
}

void StoreAhead::look(float) {
    Node* scene = runningScene();
    if (!scene) return;
    const bool dialogStands = !scene->childrenOfType<DialogBase>().empty();
    if (!scene->childrenOfType<HolidayActive_QX_Layer>().empty()) {
        if (!std::exchange(m_forgotten, true)) m_ahead.forget();
        lookForHub(dialogStands);
        return;
    }
    if (dialogStands) return lookForHub(dialogStands);
    m_forgotten = false;
    if (m_partsAsked < Store_QX_Dialog::kPartsAhead) {
        // The first top-up's offer, a small layout, with the store's first part: its button at the table opens it,
        // and it opens the store as it is turned down, so both are asked for by the table's first second.
        if (m_partsAsked == 0) FirstPay_QX_Dialog::decodeAhead(m_ahead);
        Store_QX_Dialog::decodeAhead(m_ahead, m_partsAsked++);
        if (m_partsAsked == Store_QX_Dialog::kPartsAhead) m_pictures = m_ahead.asked();
        return;
    }
    // What is loaded, or decoded already, is passed over.
    m_ahead.ask(m_pictures);
    lookForHub(dialogStands);
}
