#include "QX_GameView/hud/StoreAhead.h"

#include <algorithm>

#include "activity/hub/HolidayActive_QX_Layer.h"
#include "engine/scene/Director.h"
#include "foundation/dialog/DialogBase.h"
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
    after(kFirstLookSeconds, [this] { schedule(&StoreAhead::look, kLookEverySeconds); });
}

void StoreAhead::onExit() {
    Node::onExit();
    m_ahead.forget();
}

void StoreAhead::look(float) {
    Node* scene = runningScene();
    if (!scene) return;
    if (!scene->childrenOfType<HolidayActive_QX_Layer>().empty()) {
        if (!std::exchange(m_forgotten, true)) m_ahead.forget();
        return;
    }
    if (!scene->childrenOfType<DialogBase>().empty()) return;
    m_forgotten = false;
    if (m_partsAsked < Store_QX_Dialog::kPartsAhead) {
        Store_QX_Dialog::decodeAhead(m_ahead, m_partsAsked++);
        if (m_partsAsked == Store_QX_Dialog::kPartsAhead) m_pictures = m_ahead.asked();
        return;
    }
    // What is loaded, or decoded already, is passed over.
    m_ahead.ask(m_pictures);
}
