// The interface of a real table in the second room, with no simulated players and no dialog open.
#pragma once

#include "QX_GameView/cannon/Gun_QX_Layer.h"
#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "QX_GameView/table/SingleGame_QX_Layer.h"
#include "foundation/state/CGlobalUnits.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/daily/EveryTask_QX_Helper.h"
#include "support/ScreenTest.h"

class HudTest : public ScreenTest {
protected:
    // The seed chooses the own seat among the two lower ones.
    explicit HudTest(int level = 2, int seed = 0) {
        EveryTask_QX_Helper::share()->initCfg();
        setCoins(200'000);
        if (seed != 0) play("given seed " + std::to_string(seed));
        play("enter table " + std::to_string(level));
        m_table = SingleGame_QX_Layer::current();
        m_hud = m_table->hud();
        m_table->gunLayer()->pausePlayer();
        run(7);
        play("dismiss");
    }

    static void setCoins(int64_t coins) {
        auto* server = FishSpace::Fishes_QX_ManageServer::share();
        server->UpdateServerScore(coins - server->getRealScore());
    }
    static uint16_t ownSeat() { return g_GlobalUnits.m_ownSeat; }

    SingleGame_QX_Layer* m_table;
    UIGame_QX_Layer* m_hud;
};
