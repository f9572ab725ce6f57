// A running scene whose screen counts the touches that reach it.
#pragma once

#include "QX_GameView/base/BaseView_QX_Layer.h"
#include "engine/Engine.h"
#include "foundation/state/CGlobalUnits.h"
#include "lobby/scene/GameScene.h"
#include "support/EngineTest.h"

struct CountingScreen : BaseView_QX_Layer {
    explicit CountingScreen(GameScene* scene) : BaseView_QX_Layer(scene) { setTouchEnabled(true); }

    // The raised count is never zero, so the screen claims each touch that nothing in front of it
    // took.
    bool touchBegan(const engine::Touch&) override { return ++touches; }

    int touches = 0;
};

class StageTest : public EngineTest {
protected:
    StageTest() {
        g_GlobalUnits.m_setUp.effects = false;
        // The screen already exists here, because members are initialised before the constructor's
        // body. The frame run afterwards comes before the test's first touch.
        GameLayer::ReplaceMainGameLayer(screen);
        runFrame();
    }

    static void drag(engine::Point from, engine::Point to) {
        engine::Input::touchBegan(from);
        engine::Input::touchMoved(to);
        engine::Input::touchEnded(to);
    }
    static void tap(engine::Point at) { drag(at, at); }

    CountingScreen* screen = GameScene::createScreen<CountingScreen>();
};
