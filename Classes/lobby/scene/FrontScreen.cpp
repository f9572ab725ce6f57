/*
 * Gives the login and the plaza their shared behaviour: loading a layout under a touch group,
 * sending a share request, and answering a broken signature with a dialog whose button ends the
 * game.
 */
#include "lobby/scene/FrontScreen.h"

#include "engine/Engine.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "foundation/ui/TouchEffect_QX_Layer.h"
#include "server/protocol/GameRecords.h"

using namespace engine;

Layout* FrontScreen::addLayout(Node* parent, std::string_view file) {
    Layout* layout = Layout::load(file);
    if (!layout) layout = make<Layout>();
    parent->addAt(TouchGroup::create(), {})->addChild(layout);

    // The skeletons are these screens' pictures, so without animations they stand still.
    if (!g_GlobalUnits.m_animationsOn) {
        // Done once, at loading: a skeleton added to the layout later keeps its own speed.
        layout->walk([](Node* node) {
            if (auto* skeleton = dynamic_cast<Skeleton*>(node)) skeleton->setSpeed(0);
        });
    }
    return layout;
}

void FrontScreen::QX_onDataEvent(GameReply sub, Payload) {
    // Every other reply is ignored here, so a screen that overrides this must pass the signature
    // error on.
    if (sub != GameReply::SignatureError) return;
    Pop_QX_Dialog::RemovePopDialog();
    Pop_QX_Dialog::createOk(this, FileString::getStringByID(StringId::kDataDamaged), TouchEffect_QX_Layer::EndGame);
}

void FrontScreen::SendShare(uint8_t kind) {
    QX_sendData(GameRequest::Share, CMD_C_Share{kind});
}
