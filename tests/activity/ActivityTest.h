// The fixture of the activity models: a calendar of its own, and a server time that the test moves.
#pragma once

#include <gmock/gmock.h>

#include <map>

#include "activity/hub/HolidayActive_QX_Helper.h"
#include "engine/core/Clock.h"
#include "foundation/text/Format.h"
#include "foundation/time/Date_QX_Helper.h"
#include "support/EngineTest.h"

class ActivityTest : public EngineTest {
protected:
    // The first launch is on 1 March 2027 at 10:00, so the rolling activities run on 1-5 and 13-17 March (the first
    // group) and on 6-12 and 18-24 March (the second). The others run on 1-10 and 21-30 March.
    ActivityTest() {
        std::string calendar = "[0]\n";
        for (int activity : {kActivityFestival, kActivityFishOverlord, kActivityLine, kActivityWelFare,
                             kActivityFishSign, kActivityMatchTasks}) {
            calendar += formatText("ActiveDate_NEW%d_0=2027.3.1-2027.3.10\n", activity);
            calendar += formatText("ActiveDate_NEW%d_1=2027.3.21-2027.3.30\n", activity);
        }
        for (int activity = 0; activity < kActivityCount; ++activity) {
            calendar += formatText("ActiveSort_%d=%d\n", activity, kActivityCount - 1 - activity);
        }
        useCalendar(calendar);
        goToMarch(1);
    }

    static HolidayActive_QX_Helper& hub() { return *HolidayActive_QX_Helper::share(); }

    void useCalendar(const std::string& text) {
        writeContent("HolidayActive_New.ini", text);
        hub().loadConfig();
    }

    // The device's clock and the server's both show this time, as after a fresh answer from the time service.
    static void goTo(const std::string& time) {
        engine::Clock::setWallTime(localTime(time));
        Date_QX_Helper::setWebTime(localTime(time));
        hub().loadConfigOnSeverCallBack();
    }

    static void goToMarch(int day, const char* time = "10:00:00") { goTo(formatText("2027-03-%02d %s", day, time)); }

    static void loseServerTime() {
        Date_QX_Helper::setWebTime(0);
        hub().loadConfig();
    }

    // How often each result comes, in percent.
    template <typename Draw>
    static std::map<int, double> sharesOf(Draw draw) {
        constexpr int kDraws = 20000;
        std::map<int, double> shares;
        for (int round = 0; round < kDraws; ++round) shares[draw()] += 100.0 / kDraws;
        return shares;
    }
};
