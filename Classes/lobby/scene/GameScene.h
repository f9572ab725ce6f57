// The root scene. Every screen is one layer in a fresh scene; dialogs and message boxes are further children.
//     ReplaceMainGameLayer(GameScene::createScreen<Plaza_QX_Layer>());
#pragma once

#include "engine/scene/Node.h"

class GameScene : public engine::Scene {
public:
    static GameScene* create() { return engine::make<GameScene>(); }

    // A screen on a new scene, which it takes as its constructor's first argument. The scene is not shown yet.
    template <class Screen, class... Arguments>
    static Screen* createScreen(Arguments&&... arguments) {
        GameScene* scene = create();
        return scene->addAt(engine::make<Screen>(scene, std::forward<Arguments>(arguments)...), {});
    }

    // Closes the scene's message boxes with their animation, or removes them at once.
    void RemoveAlertMessageLayer(bool animated);

    void onEnter() override;
};
