/*
 * Tests the server time kept by Date_QX_Helper and the calendar questions built on it. The first
 * group gets the time over the network from a separate program, the built-in services or a
 * scripted lobby, and checks retries and bad replies. The second group sets the time by hand under
 * a fixed time zone, so that its results do not depend on the machine. Waiting is done by running
 * frames, which move the game's clock on.
 */
#include <gmock/gmock.h>

#include <csignal>

#include "ScriptedLobby.h"
#include "engine/core/Clock.h"
#include "engine/storage/Files.h"
#include "foundation/net/CTcpClient_QX_Thread.h"
#include "foundation/net/LobbySocket_QX_Sink.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/time/Date_QX_Helper.h"
#include "support/ServicesTest.h"

using engine::Clock;
using testing::ElementsAre;
using Date = Date_QX_Helper;

namespace {

// The program tidelorn-services, on free ports, with the settings pointed at it.
class ServicesProgram {
public:
    ServicesProgram() {
        const auto program = std::filesystem::canonical("/proc/self/exe").parent_path() / "tidelorn-services";
        // The shell prints its process id and is then replaced by the program through exec, which
        // keeps that id. The id can therefore be used to stop the program itself.
        const std::string command = "echo $$; exec '" + program.string() + "' --tcp-port 0 --http-port 0 --data-dir '" +
                                    engine::Files::writableFolder() + "alone'";
        m_output = popen(command.c_str(), "r");
        uint16_t tcpPort = 0, httpPort = 0;
        // Waits for the line that the program prints with its ports. The process id and the two
        // ports make up the 3 values.
        EXPECT_EQ(std::fscanf(m_output, "%d Play with: tidelorn --services 127.0.0.1:%hu:%hu", &m_process, &tcpPort, &httpPort), 3);
        Settings::get().useServicesAt("127.0.0.1", tcpPort, httpPort);
    }

    ~ServicesProgram() {
        // If no id was read it is still 0, and kill with 0 would signal the whole process group of
        // the test.
        if (m_process > 0) kill(m_process, SIGTERM);
        EXPECT_EQ(pclose(m_output), 0) << "it stops cleanly";
    }

private:
    std::FILE* m_output = nullptr;
    pid_t m_process = 0;
};

// Notes the second in which each request finds nobody.
struct FailedLinks : TcpCallback {
    bool OnEventTCPSocketLink(bool) override {
        seconds.push_back((Clock::monotonicMillis() - start) / 1000);
        return true;
    }

    int64_t start = Clock::monotonicMillis();
    std::vector<int64_t> seconds;
};

class ServerTimeTest : public ServicesTest {
protected:
    // Runs 60 frames for a second and sets the callback again before each one, so that it is in
    // place when the next attempt fails.
    void runWatching(FailedLinks& failures, int seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            LobbySocket_QX_Sink::shareTcpClientThread()->SetTCPCallback(&failures);
            runFrame();
        }
    }
};

TEST_F(ServerTimeTest, ComesFromTheServicesProgramAndIgnoresTheDeviceClock) {
    const ServicesProgram program;
    int announcements = 0;
    Notification_QX_Center::share()->addObserver(this, "NetTimeFinish", [&] { ++announcements; });

    const std::time_t before = std::time(nullptr);
    Date::share();
    // The time is 0 until the answer has arrived.
    EXPECT_EQ(Date::GetWebTime(), 0);
    run(0.2);
    const int64_t answer = Date::GetWebTime();
    EXPECT_GE(answer, before);
    EXPECT_LE(answer, std::time(nullptr));

    // Moving the device clock by years must not matter: after ten seconds the server time is ahead
    // by exactly 10.
    Clock::setWallTime(localTime("2031-01-01 00:00:00"));
    run(10);
    EXPECT_EQ(Date::GetWebTime(), answer + 10);
    EXPECT_EQ(announcements, 1);
}

TEST_F(ServerTimeTest, RetriesWithGrowingWaitsUntilTheServiceIsBack) {
    stopServices();
    FailedLinks failures;
    Date::share();
    runWatching(failures, 32);
    // The waits grow by three seconds each time: 3, 6, 9 and 12 lead to 0, 3, 9, 18 and 30. The
    // next attempt would fall at 45, after this run.
    EXPECT_THAT(failures.seconds, ElementsAre(0, 3, 9, 18, 30));

    // A new object restarts the count of seconds. Coming to the foreground tries at once and takes
    // the waits back to 3.
    failures = {};
    Date::share()->applicationWillEnterForeground();
    runWatching(failures, 5);
    EXPECT_THAT(failures.seconds, ElementsAre(0, 3));

    startServices();
    // Five seconds have passed since the foreground, so the attempt due at second 9 falls within
    // this run and finds the service.
    run(5);
    EXPECT_NEAR(Date::GetWebTime(), Clock::now(), 1);
}

TEST_F(ServerTimeTest, TheForegroundReplacesAKnownTimeUnlessTheReplyIsTooShort) {
    Date::setWebTime(1000);
    Date::share()->applicationWillEnterForeground();
    run(0.1);
    EXPECT_EQ(Date::GetWebTime(), Clock::now());

    ScriptedLobby lobby;
    Date::share()->applicationWillEnterForeground();
    lobby.accept();
    // Three bytes are too few for a time, so the reply is ignored and the known time runs on.
    lobby.link().send({protocol::kMainLobby, protocol::kSubServerTime, {1, 2, 3}});
    run(0.1);
    EXPECT_EQ(Date::GetWebTime(), Clock::now());
}

class DateTest : public EngineTest {
protected:
    // Clocks go forward there on Sunday 2027-03-28.
    DateTest() {
        // The rule is written out in full, so the test needs no time zone files on the machine.
        // tzset makes the C library take it up.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
};

TEST_F(DateTest, AWeekRunsFromMondayToSunday) {
    EXPECT_FALSE(Date::CheckSameWeek(localTime("2027-03-01 10:00:00"))) << "without the server time";

    // Each case holds the earlier moment, the present and the expected answer. A moment one second
    // ahead of the present does not count, even in the same week. The last two cases cross a new
    // year and a week that is an hour short.
    const std::tuple<const char*, const char*, bool> cases[]{
        {"2027-03-01 00:00:00", "2027-03-07 23:59:59", true},  {"2027-03-07 23:59:59", "2027-03-08 00:00:00", false},
        {"2027-03-01 23:00:00", "2027-03-08 10:00:00", false}, {"2027-03-03 10:00:01", "2027-03-03 10:00:00", false},
        {"2026-12-28 08:00:00", "2027-01-03 08:00:00", true},  {"2027-03-22 00:10:00", "2027-03-28 23:50:00", true},
    };
    for (const auto& [then, now, same] : cases) {
        Date::setWebTime(localTime(now));
        EXPECT_EQ(Date::CheckSameWeek(localTime(then)), same) << then << " seen on " << now;
    }
}

TEST_F(DateTest, TextsAndDaysAreLocal) {
    // Month and day are written without a leading zero, the hour with one.
    EXPECT_EQ(Date::FormatToTime(Date::StrToTime("2027-7-1 9:05:03")), "2027-7-1 09:05:03");
    EXPECT_EQ(Date::StrToTime("2027-7-1"), localTime("2027-07-01 00:00:00"));
    // Hours do not wrap at 24: 97,265 seconds are 27 hours, 1 minute and 5 seconds.
    EXPECT_EQ(Date::FormatToHour(27 * 3600 + 65), "27:01:05");

    const int64_t midnight = localTime("2027-03-02 00:00:00");
    EXPECT_TRUE(Date::CheckSameDate(midnight, midnight + 86399));
    EXPECT_FALSE(Date::CheckSameDate(midnight, midnight - 1));
    // Both dates are day 61 of their year, as 2028 is a leap year, so comparing the day of the
    // year alone would take them for the same.
    EXPECT_FALSE(Date::CheckSameDate(midnight, localTime("2028-03-01 00:00:00")));

    // What counts is the distance from now and not the half hour on the clock face: 1799 seconds
    // are near enough, 1800 are not.
    EXPECT_TRUE(Date::CheckSameHalfHour(Clock::now() + 1799));
    EXPECT_FALSE(Date::CheckSameHalfHour(Clock::now() - 1800));
}

}  // namespace
