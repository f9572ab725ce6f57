// The screen before every table. It shows tips while it loads the level's pictures one sheet at a time, which the
// picture worker decodes meanwhile, prepares the server, and then gives way to the table of the running mode, which
// keeps all of them loaded while it stands.
#pragma once

#include <string>
#include <vector>

#include "QX_GameView/base/BaseView_QX_Layer.h"
#include "engine/render/PictureHold.h"
#include "foundation/net/WebclientCallback.h"

namespace engine {
class Layout;
}

class GameLoad_QX_Layer : public BaseView_QX_Layer, public WebclientCallback {
public:
    // Replaces the running screen by this one. For a match, set the match model's room first.
    static void open(int level);

    static GameLoad_QX_Layer* create(GameScene* scene) { return engine::make<GameLoad_QX_Layer>(scene); }
    explicit GameLoad_QX_Layer(GameScene* scene);

    void setToll(uint8_t level) { m_level = level; }

    void onEnter() override;
    void QX_CallBackAsyncHttpRes(const std::string& data, const std::string& url, int requestId, int error) override;

private:
    void listSheets();
    void sendCheckNetRequest();
    void startLoad();
    void randTip();
    void UpdataLoadTextsure();
    void enterTable();
    void giveUp();

    engine::Layout* m_layout = nullptr;
    std::vector<std::string> m_tips;  // Those not shown yet.
    std::vector<std::string> m_sheets;
    size_t m_loaded = 0;
    engine::PictureHold m_pictures;
    uint8_t m_level = 0;
    bool m_answered = false;
};
