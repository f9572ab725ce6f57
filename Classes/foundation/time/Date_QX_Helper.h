// The server time, which day rules follow since the player can change the device clock, and the date tests and formats.
// The time is fetched from the lobby service and counted on from there. All times are seconds since 1970, and all
// dates local. Only share() starts the fetching; the rest is static.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class DateProxy;

class NetTimeCallback {
public:
    virtual ~NetTimeCallback() = default;
    virtual void receiveTimecallback(uint32_t seconds) = 0;
};

class Date_QX_Helper {
public:
    static constexpr int64_t kSecondsPerDay = 24 * 60 * 60;

    static Date_QX_Helper* share();
    Date_QX_Helper();
    ~Date_QX_Helper();

    // The server time; 0 until the first answer.
    static int64_t GetWebTime();

    // Takes `seconds` as the server time of this moment, telling nobody; 0 makes it unknown again.
    static void setWebTime(int64_t seconds);

    // The device clock, in seconds, and in milliseconds cut to 32 bits.
    static int64_t GetSystemSecond();
    static uint32_t GetSystemSS();

    static std::string GetDay();                        // The server's day, as "2027-3-1".
    static std::string FormatToDay(int64_t seconds);    // "2027-3-1"
    static std::string GetTime();                       // The device clock, as "2027-3-1 09:05:00".
    static std::string FormatToTime(int64_t seconds);   // "2027-3-1 09:05:00"
    static std::string FormatToHour(int64_t duration);  // "27:05:00"

    // Reads "2027-3-1 9:05:00", or "2027-3-1" as that day's midnight.
    static int64_t StrToTime(const std::string& text);

    static bool CheckSameDate(int64_t first, int64_t second);
    static bool CheckSameDate(int64_t time);      // Against the device clock.
    static bool CheckSameWeek(int64_t time);      // In the server's week, Monday to Sunday, and not in the future.
    static bool CheckSameHalfHour(int64_t time);  // Less than half an hour from the device clock.

    // Asks for the server time, unless it is too early to ask again.
    void sendWebTime();

    void setCallback(NetTimeCallback* callback) { m_callback = callback; }
    void applicationDidEnterBackground() {}

    // Asks again at once, since the device may have slept.
    void applicationWillEnterForeground();

private:
    std::unique_ptr<DateProxy> m_proxy;
    NetTimeCallback* m_callback = nullptr;
};
