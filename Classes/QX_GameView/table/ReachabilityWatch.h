// Keeps asking whether the network is there, on channels that require one. The second failure in a row holds up the
// table, and the third gives it up.
#pragma once

#include <functional>

#include "engine/scene/Node.h"
#include "foundation/net/WebclientCallback.h"

class Gun_QX_Layer;

class ReachabilityWatch : public engine::Node, public WebclientCallback {
public:
    ReachabilityWatch(Gun_QX_Layer* guns, std::function<void()> onLost) : m_guns(guns), m_onLost(std::move(onLost)) {}

    void onEnter() override;
    void QX_CallBackAsyncHttpRes(const std::string& data, const std::string& url, int requestId, int error) override;

private:
    void updateCheckNet();

    Gun_QX_Layer* m_guns;
    std::function<void()> m_onLost;
    int m_failures = 0;
};
