// The title scene with its start button. Starting leads to the plaza, or straight to the first level for someone who
// has never played; before that it may offer an update, or check that the network can be reached.
#pragma once

#include "foundation/net/WebclientCallback.h"
#include "foundation/ui/SubLayer.h"

// Whether the first of two versions such as "1.2.3.4" is the older. Fields that are left out count as 0.
bool checkVersion(const std::string& version, const std::string& other);

class GameLoginView_QX_Layer : public SubLayer, public WebclientCallback {
public:
    using SubLayer::SubLayer;

    void onEnter() override;
    void onExit() override;
    void QX_CallBackAsyncHttpRes(const std::string& data, const std::string& url, int requestId, int error) override;

    // For a host that has a start screen of its own (JniSink::OnStartGame).
    void StartGameCallback(int code, const std::string& text);

private:
    void GongGao();
    void start();
    void enterGame();
};
