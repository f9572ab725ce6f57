// The fish ponds: takes one stake from each device on the first two days of a three-day cycle, names the winning pond
// on the third, and ranks the devices by what they have won.
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "Services/core/Bounds.h"
#include "Services/handlers/Handlers.h"

namespace services {
namespace {

// Keeps one record per device, holding its stakes by cycle number, and stores no winners. Moment
// turns the clock into a cycle and a phase, and winningPond turns a cycle into its pond. The last
// draw and the ranking are therefore worked out anew for each request. Stakes of past cycles stay
// in the record because the ranking adds them up again every time.
constexpr int kPonds = 8;
// Indexed by the stake itself; the 0 in front fills the place of no stake, so stakes run from 1 to
// 3.
constexpr std::array<int64_t, 4> kWinningsByStake{0, 450000, 800000, 1300000};
constexpr size_t kRankedPlayers = 10;

constexpr std::time_t kDay = 24 * 60 * 60;
constexpr std::time_t kStakingTime = 2 * kDay;
constexpr std::time_t kCycleTime = 3 * kDay;

// The game counts cycles from the first day of activity 15 in HolidayActive_New.ini; the two dates must agree.
std::time_t firstCycleStart() {
    // Midnight in the server's local time zone; tm_mon counts from 0, and the -1 lets mktime
    // settle daylight saving.
    std::tm date{.tm_mday = 1, .tm_mon = 12 - 1, .tm_year = 2026 - 1900, .tm_isdst = -1};
    return std::mktime(&date);
}

struct Moment {
    int64_t cycle = 0;  // From 1; 0 before the first.
    bool drawDay = false;

    explicit Moment(std::time_t now) {
        const std::time_t elapsed = now - firstCycleStart();
        // Without this, division rounding toward zero would put the last three days before the
        // start into cycle 1.
        if (elapsed < 0) return;
        // Five days after the start, 5 / 3 + 1 gives cycle 2, and the remainder of two days makes
        // it the draw day.
        cycle = elapsed / kCycleTime + 1;
        drawDay = elapsed % kCycleTime >= kStakingTime;
    }

    // Before the start this is -1 and during the first staking days 0, so callers must allow for
    // values below 1.
    int64_t lastDrawnCycle() const { return drawDay ? cycle : cycle - 1; }
};

// Follows from the cycle alone, so that every asker and every restart gets the same answer.
int winningPond(int64_t cycle) {
    // The standard fixes this engine's output for a given seed. Changing the formula or the number
    // of ponds would also change past draws, and with them everyone's winnings.
    return static_cast<int>(std::mt19937_64(cycle)() % kPonds) + 1;
}

bool isStake(int stake) {
    return stake >= 1 && stake < std::ssize(kWinningsByStake);
}

// A second stake in a cycle replaces the first: the game sends one only when it missed the answer to the first.
Refusal refusalOfStake(const JsonFile& players, const Request& request) {
    return firstRefusal({checkNumber(request, "poolId", 1, kPonds),
                         checkNumber(request, "ticketNum", 1, std::ssize(kWinningsByStake) - 1),
                         checkText(request, "nickName", kMostNameLength, Need::Optional),
                         checkNumber(request, "head", 0, kMostHead, Need::Optional),
                         checkRoom(players.records(), request.text("userId"))});
}

Reply takeStake(JsonFile& players, const Request& request, std::time_t now) {
    if (auto refusal = refusalOfStake(players, request)) return *refusal;
    const int pond = *request.number("poolId");
    const int stake = *request.number("ticketNum");
    const Moment moment(now);
    // On the draw day the pond can already be asked for, so a stake is no longer taken.
    if (moment.cycle == 0 || moment.drawDay) return Reply::text("outOfActive");

    Json::Value player = players[request.text("userId")];
    player["nickName"] = request.text("nickName");
    player["head"] = std::max(request.number("head").value_or(0), 0);
    if (!player["stakes"].isObject()) player["stakes"] = Json::objectValue;
    Json::Value entry;
    entry["pond"] = pond;
    entry["stake"] = stake;
    // The cycle is the key, so a second stake overwrites the first and those of other cycles
    // remain.
    player["stakes"][std::to_string(moment.cycle)] = entry;
    return Reply::stored(players.put(request.text("userId"), player));
}

Reply lastDraw(std::time_t now) {
    const Moment moment(now);
    const int64_t cycle = moment.lastDrawnCycle();
    if (cycle < 1) return Reply::error(kStatusNotFound);
    // Noon of the cycle's third day: for cycle 1, the start plus 3 - 0.5 days. Half a day from
    // midnight, an hour's clock change can't shift the date.
    const std::time_t drawNoon = firstCycleStart() + cycle * kCycleTime - kDay / 2;
    Json::Value draw;
    draw["poolId"] = winningPond(cycle);
    draw["awardDate"] = dayOf(moment.drawDay ? now : drawNoon);
    return Reply::json(draw);
}

// A player's line of the ranking, not yet placed.
Json::Value standingOf(const Json::Value& player, int64_t lastDrawnCycle) {
    int64_t gold = 0;
    int awards = 0;
    const Json::Value& stakes = player["stakes"];
    for (auto entry = stakes.begin(); entry != stakes.end(); ++entry) {
        const int64_t cycle = std::atoll(entry.name().c_str());
        // A stake of the running cycle counts only from its draw day on.
        if (cycle > lastDrawnCycle || !entry->isObject() || (*entry)["pond"] != winningPond(cycle)) continue;
        const Json::Value& stake = (*entry)["stake"];
        // The stake comes from the stored file and is about to index the array, so it is checked
        // again here.
        if (!stake.isInt() || !isStake(stake.asInt())) continue;
        gold += kWinningsByStake[stake.asInt()];
        ++awards;
    }
    Json::Value line;
    line["myOrder"] = 0;
    // Summed in 64 bits and capped: 1652 wins at the highest stake would exceed an int.
    line["sumGold"] = static_cast<int>(std::min<int64_t>(gold, std::numeric_limits<int>::max()));
    line["sumAwardNum"] = awards;
    line["nickName"] = player.get("nickName", "");
    line["head"] = player.get("head", 0);
    return line;
}

Reply ranking(const JsonFile& players, const std::string& asker, std::time_t now) {
    const int64_t lastDrawnCycle = Moment(now).lastDrawnCycle();
    std::vector<std::pair<std::string, Json::Value>> winners;
    for (const std::string& device : players.records().getMemberNames()) {
        Json::Value line = standingOf(players[device], lastDrawnCycle);
        if (line["sumAwardNum"].asInt() > 0) winners.emplace_back(device, std::move(line));
    }
    // Equal sums keep the order of the device ids, and each still gets a place of its own.
    std::ranges::stable_sort(winners, std::greater(),
                             [](const auto& winner) { return winner.second["sumGold"].asInt(); });

    Json::Value reply;
    reply["rows"] = Json::arrayValue;
    // Stands, with place 0, for an asker who has won nothing or has no record.
    reply["my"] = standingOf(players[asker], lastDrawnCycle);
    int place = 0;
    for (auto& [device, line] : winners) {
        line["myOrder"] = ++place;
        // The loop goes on past the tenth row, since the asker may be placed further down.
        if (reply["rows"].size() < kRankedPlayers) reply["rows"].append(line);
        if (device == asker) reply["my"] = line;
    }
    return Reply::json(reply);
}

}  // namespace

void addFishPondService(Routes& routes, const Context& context) {
    routes.get(
        "/fishPool/api",
        [players = context.open("fish-ponds.json"), &context](const Request& request) {
            const std::string type = request.text("type");
            // Answered before the userId check, as the draw is the same for everyone.
            if (type == "lastLog") return lastDraw(context.now());
            if (auto refusal = checkText(request, "userId", kMostIdLength)) return *refusal;
            if (type == "insertData") return takeStake(*players, request, context.now());
            if (type == "rank") return ranking(*players, request.text("userId"), context.now());
            return Reply::refusal(kStatusBadRequest, "type is insertData, lastLog or rank");
        },
        Effect::Stores);
}

}  // namespace services
