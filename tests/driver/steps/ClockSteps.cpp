// The date and the luck that a scenario plays under, and the game time that it has played.
#include "driver/ClockSteps.h"

#include "driver/Driver.h"

using namespace engine;

std::time_t readMoment(const std::string& text) {
    if (text.starts_with('+')) {
        const std::map<char, int> secondsIn{{'s', 1}, {'m', 60}, {'h', 3600}, {'d', 86400}};
        require(secondsIn.contains(text.back()), "a span ends in s, m, h or d");
        return Clock::now() + Words(text.substr(0, text.size() - 1)).integer() * secondsIn.at(text.back());
    }
    std::tm fields{.tm_isdst = -1};
    const char* end = strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &fields);
    require(end && *end == '\0', "a time reads like \"2027-03-01 10:00:00\" or +3d");
    return std::mktime(&fields);
}

namespace {

const StepKind kGivenClock("given clock", [](Driver&, Words& words) { Clock::setWallTime(readMoment(words.rest())); });

const StepKind kGivenSeed("given seed", [](Driver& driver, Words& words) {
    driver.options().seed = words.integer();
    Clock::useVirtualTime(Clock::now(), driver.options().seed);
});

const StepKind kGivenOffline("given offline", [](Driver& driver, Words&) { driver.options().sandbox.offline = true; });

const StepKind kSkip("skip", [](Driver& driver, Words& words) {
    const std::time_t seconds = readMoment(words.rest()) - Clock::now();
    require(seconds >= 0, "time does not run backwards");
    Clock::advance(std::chrono::seconds(seconds));
    driver.frame();
});

// Game time since the start, for a scenario that measures how long something takes: `note game ms`, then
// `print game ms`.
const Quantity kGameMs("game ms", [](Driver&, Words&) { return Clock::monotonicMillis(); });

}  // namespace
