// An empty running scene, and a finger.
#pragma once

#include <gmock/gmock.h>

#include "engine/Engine.h"
#include "support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using Log = std::vector<std::string>;

class StageTest : public EngineTest {
protected:
    StageTest() {
        Director::instance().replaceScene(m_scene);
        // A new scene takes over only during a frame, so without this one a test would begin
        // before m_scene runs.
        runFrame();
    }

    static void tap(Point point) {
        Input::touchBegan(point);
        Input::touchEnded(point);
    }

    void drag(Point from, Point to) {
        Input::touchBegan(from);
        for (int step = 1; step <= 10; ++step) {
            runFrame();
            Input::touchMoved(mix(from, to, static_cast<float>(step) / 10));
        }
        // The finger rests at the end before it lifts, so the lift does not follow straight on the
        // last move.
        run(0.2);
        Input::touchEnded(to);
    }

    // Each call writes the same Test.json, replacing the text of the one before.
    Layout* show(std::string_view json) {
        writeContent("Test.json", json);
        Layout* layout = Layout::load("Test.json");
        m_scene->addAt(TouchGroup::create(), {})->addChild(layout);
        return layout;
    }

    Ref<Scene> m_scene = Scene::create();
    Log m_log;
};
