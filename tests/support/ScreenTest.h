// For a dialog or a layer on its own: an empty running scene, the host, the services, and the driver's steps.
// A test folder that uses it links `driver`: tidelorn_test_folder(name driver).
#pragma once

#include <sstream>

#include "driver/Driver.h"
#include "lobby/scene/GameScene.h"
#include "support/EngineTest.h"

class ScreenTest : public EngineTest {
protected:
    explicit ScreenTest(bool offline = false)
        : m_driver({.sandbox = {.offline = offline},
                    .launchesGame = false,
                    .shotPrefix =
                        shotPrefixOfTest(testing::UnitTest::GetInstance()->current_test_info()->test_suite_name())}) {
        engine::Director::instance().replaceScene(GameScene::create());
        m_driver.sandbox();
    }

    // One step a line. The first that fails ends the test.
    void play(const std::string& steps) {
        std::istringstream lines(steps);
        for (std::string line; std::getline(lines, line);) {
            try {
                if (!Words(line).empty()) m_driver.play(line);
            } catch (const StepFailure& failure) {
                throw StepFailure(line + ": " + failure.what());
            }
        }
    }

    Driver m_driver;
};
