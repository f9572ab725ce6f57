// What the login and the plaza have in common: each is the active screen from its construction on, keeps the own seat's
// balances, and ends the game when the server finds the score's signature broken.
#pragma once

#include "QX_GameView/base/BaseView_QX_Layer.h"
#include "lobby/scene/Socket_QX_Sink.h"
#include "server/protocol/DataSink.h"

namespace engine {
class Layout;
}

class FrontScreen : public BaseView_QX_Layer, public DataSink, public Socket_QX_Sink {
public:
    explicit FrontScreen(GameScene* scene) : BaseView_QX_Layer(scene) { becomeActiveScreen(); }

    // Adds a full-screen layout that takes touches. Never null: a missing file gives an empty one.
    static engine::Layout* addLayout(Node* parent, std::string_view file);

    void QX_onDataEvent(GameReply sub, Payload data) override;
    void QX_onScoreEvent(const ChangeScore& change) override { storeBalances(change); }
    void SendShare(uint8_t kind) override;
};
