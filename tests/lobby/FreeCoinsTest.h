// The free-coins hub and its sign-in calendar on an empty scene, with the server's time and a channel whose switches
// a test may change.
#pragma once

#include <string>

#include "engine/core/Clock.h"
#include "engine/storage/Files.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/signin/DailyLand_QX_Helper.h"
#include "support/ScreenTest.h"

class FreeCoinsTest : public ScreenTest {
protected:
    FreeCoinsTest() {
        play("given coins 20000");
        Date_QX_Helper::setWebTime(engine::Clock::now());
    }

    // Sets switches of the channel, such as "bShare=0".
    void setChannel(const std::vector<std::string>& switches) {
        std::string file = engine::Files::read("ChannelConfig.ini").value_or("");
        for (const std::string& line : switches) {
            const std::string key = line.substr(0, line.find('=') + 1);
            const size_t at = file.find("\n" + key);
            ASSERT_NE(at, std::string::npos) << key;
            file.replace(at + 1, file.find('\n', at + 1) - at - 1, line);
        }
        writeContent("ChannelConfig.ini", file);
        Server_QX_Config::share()->loadcfg(true);
    }

    // A calendar of the current month in which the player has signed the days from `first` to `last`.
    static void signDays(int first, int last) {
        DailyLand_QX_Helper* calendar = DailyLand_QX_Helper::share();
        calendar->RestDailyLand();
        calendar->SetSignTime();
        for (int cell = 0; cell < DailyLand_QX_Helper::kCellCount; ++cell) {
            const DailySignInfo day = calendar->GetDailySignTask(cell);
            const bool inMonth = day.cbStatus != SignDayStatus::OtherMonth;
            if (inMonth && day.iDate >= first && day.iDate <= last) calendar->SetDailySignFinish(cell, true);
        }
    }
};
