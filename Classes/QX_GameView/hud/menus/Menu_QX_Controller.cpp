/*
 * Unfolds three buttons from an icon and folds them back into it. Each opening creates the buttons
 * on the layer, and each closing finds them by tag and removes them after their move. setUILayer()
 * has to come first; until then showMenu() does nothing.
 */
#include "QX_GameView/hud/menus/Menu_QX_Controller.h"

#include "QX_GameView/hud/HudTag.h"
#include "engine/Engine.h"
#include "foundation/ui/ViewLayer.h"

using namespace engine;

namespace {

constexpr int kIconTag = 1000;
constexpr int kIconZ = 31;
constexpr int kButtonZ = 20;
constexpr float kFoldSeconds = 0.2f;

struct Entry {
    const char* picture;
    int tag;
    float rise;
    float seconds;
};
// The first entry has to keep the longest time, because showMenu() uses it as the length of the
// whole opening.
constexpr std::array<Entry, 3> kEntries{{{"hud_leave.png", HudTag::kLeave, 280, 0.3f},
                                         {"hud_help.png", HudTag::kHelp, 190, 0.25f},
                                         {"hud_options.png", HudTag::kSettings, 100, 0.2f}}};

}  // namespace

void Menu_QX_Controller::setUILayer(ViewLayer* layer, Point point) {
    m_layer = layer;
    m_basePoint = point;
    layer->addAt(Sprite::create("hud_menu.png"), point, kIconZ, kIconTag);
}

void Menu_QX_Controller::showMenu() {
    // The layer is tested first, so a call without one does not leave the menu marked as busy.
    if (!m_layer || std::exchange(m_busy, true)) return;
    m_open = !m_open;
    for (const Entry& entry : kEntries) {
        if (m_open) {
            Menu* button = m_layer->QX_CustomButton(entry.picture, m_basePoint, entry.tag);
            m_layer->addChild(button, kButtonZ);
            button->runAction(act::moveBy(entry.seconds, {0, entry.rise}, ease::backOut));
        } else if (Node* button = m_layer->childByTag(entry.tag)) {
            button->runAction(act::sequence({act::moveTo(kFoldSeconds, m_basePoint, ease::backIn), act::removeSelf()}));
        }
    }
    if (Node* icon = m_layer->childByTag(kIconTag)) icon->runAction(act::rotateBy(kFoldSeconds, m_open ? 180 : -180));
    // Taps count again after 0.3 s on opening and 0.2 s on closing.
    m_layer->after(m_open ? kEntries.front().seconds : kFoldSeconds, [this] { m_busy = false; });
}
