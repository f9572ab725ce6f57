// The two rank boards. It keeps what each device reports (its name, its head and its last value of each recent day)
// and ranks the devices among made-up rivals, whose scores follow from the period and rise while it lasts.
#include <algorithm>
#include <limits>
#include <random>
#include <unordered_map>

#include "Services/core/Bounds.h"
#include "Services/handlers/Handlers.h"

namespace services {
namespace {

constexpr int kTypeReport = 1;
constexpr int kTypeBoard = 2;
constexpr size_t kDaysKept = 15;  // This week, the last, and what was reported before them.
constexpr int kRivals = 60;
constexpr size_t kListed = 50;
constexpr double kSecondsPerDay = 24 * 60 * 60;

constexpr std::array kRivalManners{"快乐的", "深海", "暴走", "幸运", "淡定的", "黄金", "追风", "午夜", "无敌", "逍遥"};
constexpr std::array kRivalTrades{"船长", "渔夫", "小海豚", "炮手", "水手", "海盗",
                                  "人鱼", "舵手", "大白鲨", "猎人", "海星"};

struct Board {
    const char* path;
    const char* file;
    int periodDays;      // 1, or 7 from Monday.
    bool reportsTotal;   // A report is the running total, not the day's own score.
    int bestRivalScore;  // About, at the end of a period.
};
constexpr std::array kBoards{Board{"/rankQianScore/daysApi1", "feat-ranks.json", 7, true, 3000},
                             Board{"/rankQianScore/daysApi2", "medal-ranks.json", 1, false, 4000}};

struct Period {
    std::time_t start;
    std::time_t end;
};

struct Entry {
    std::string device;  // Empty for a rival.
    std::string name;
    int head;
    int feat;
};

Period periodAt(const Board& board, std::time_t time) {
    std::tm date{};
    localtime_r(&time, &date);
    const int firstDay = date.tm_mday - (board.periodDays > 1 ? (date.tm_wday + 6) % 7 : 0);
    const auto midnight = [&date](int day) {
        std::tm moment{.tm_mday = day, .tm_mon = date.tm_mon, .tm_year = date.tm_year, .tm_isdst = -1};
        return std::mktime(&moment);
    };
    return {midnight(firstDay), midnight(firstDay + board.periodDays)};
}

int scoreIn(const Board& board, const Json::Value& days, Period period) {
    const std::string first = dayOf(period.start), last = dayOf(period.end - 1);
    int before = 0, latest = 0;
    for (auto day = days.begin(); day != days.end() && day.name() <= last; ++day) {
        if (day->isInt()) (day.name() < first ? before : latest) = std::max(day->asInt(), 0);
    }
    return board.reportsTotal ? std::max(latest - before, 0) : latest;
}

std::vector<Entry> rivalsIn(const Board& board, Period period, std::time_t now) {
    const double elapsed = std::min(static_cast<double>(now - period.start) / (board.periodDays * kSecondsPerDay), 1.0);
    std::minstd_rand luck(period.start + board.periodDays);
    const size_t firstName = luck();
    std::vector<Entry> rivals;
    for (size_t i = 0; i < kRivals; ++i) {
        const double skill = (0.8 + static_cast<double>(luck() % 400) / 1000) * std::pow(0.93, i);
        const size_t name = firstName + i;
        rivals.push_back(
            {"", std::string(kRivalManners[name % kRivalManners.size()]) + kRivalTrades[name % kRivalTrades.size()],
             static_cast<int>(luck() % 2 * 100 + name % 5),
             1 + static_cast<int>(board.bestRivalScore * skill * elapsed)});
    }
    return rivals;
}

// The devices with a score in a period, best first and in the order of their ids among equals, with each one's place.
// Kept until a report changes them or the period ends, so that the board costs little however many devices report.
struct Standings {
    std::time_t periodStart = -1;
    std::vector<Entry> players;
    std::unordered_map<std::string, size_t> places;
};

Standings standingsOf(const Board& board, const JsonFile& players, Period period) {
    Standings standings{period.start};
    for (auto player = players.records().begin(); player != players.records().end(); ++player) {
        const Json::Value &name = (*player)["name"], &head = (*player)["head"];
        const int feat = scoreIn(board, (*player)["days"], period);
        if (feat > 0)
            standings.players.push_back(
                {player.name(), name.isString() ? name.asString() : "", head.isInt() ? head.asInt() : 0, feat});
    }
    std::ranges::stable_sort(standings.players, std::greater(), &Entry::feat);
    for (size_t i = 0; i < standings.players.size(); ++i) standings.places.emplace(standings.players[i].device, i);
    return standings;
}

// A board's devices, as of this period and the last.
struct BoardState {
    std::shared_ptr<JsonFile> players;
    std::array<Standings, 2> kept;  // Of the period and the one before.

    const Standings& standings(const Board& board, Period period, size_t which) {
        if (kept[which].periodStart != period.start) kept[which] = standingsOf(board, *players, period);
        return kept[which];
    }
    void forget() { kept = {}; }
};

// The rivals and the devices, best first; among equals the rivals come first. `index` counts from 0.
Json::Value describe(const Entry* entry, size_t index) {
    Json::Value line;
    line["rank"] = entry ? static_cast<int>(index) + 1 : 0;
    line["feat"] = entry ? entry->feat : 0;
    if (!entry) return line;
    line["name"] = entry->name;
    line["head"] = entry->head;
    return line;
}

// A device's line: its place counts the rivals that are not below it.
Json::Value ownLine(const std::vector<Entry>& rivals, const Standings& standings, const std::string& device) {
    const auto found = standings.places.find(device);
    if (found == standings.places.end()) return describe(nullptr, 0);
    const Entry& own = standings.players[found->second];
    const auto ahead = std::ranges::count_if(rivals, [&own](const Entry& rival) { return rival.feat >= own.feat; });
    return describe(&own, found->second + ahead);
}

Reply answerBoard(const Board& board, BoardState& state, const Request& request, std::time_t now) {
    if (auto refusal = checkText(request, "strIDFA", kMostIdLength)) return *refusal;
    const std::string device = request.text("strIDFA");
    const Period period = periodAt(board, now), last = periodAt(board, period.start - 1);
    std::vector<Entry> rivals = rivalsIn(board, period, now);
    std::ranges::stable_sort(rivals, std::greater(), &Entry::feat);
    const Standings& current = state.standings(board, period, 0);

    Json::Value answer;
    auto rival = rivals.begin();
    auto player = current.players.begin();
    for (size_t i = 0; i < kListed; ++i) {
        const bool rivalFirst =
            rival != rivals.end() && (player == current.players.end() || rival->feat >= player->feat);
        const Entry* next = rivalFirst ? &*rival++ : player != current.players.end() ? &*player++ : nullptr;
        answer["week"].append(describe(next, i));
    }
    answer["all"] = answer["week"];
    answer["self"] = ownLine(rivals, current, device);
    answer["self"]["rankweek"] = answer["self"]["rank"];
    answer["self"]["featweek"] = answer["self"]["feat"];
    answer["afterweek"].append(ownLine(rivalsIn(board, last, now), state.standings(board, last, 1), device));
    return Reply::json(answer);
}

Refusal refusalOfReport(const JsonFile& players, const Request& request) {
    return firstRefusal({checkText(request, "strIDFA", kMostIdLength),
                         checkNumber(request, "feat", 0, std::numeric_limits<int>::max()),
                         checkText(request, "name", kMostNameLength, Need::Optional),
                         checkNumber(request, "head", 0, kMostHead, Need::Optional),
                         checkRoom(players.records(), request.text("strIDFA"))});
}

Reply report(BoardState& state, const Request& request, std::time_t now) {
    JsonFile& players = *state.players;
    if (auto refusal = refusalOfReport(players, request)) return *refusal;
    const std::string device = request.text("strIDFA");
    const auto feat = request.number("feat");

    Json::Value player = players[device];
    player["name"] = request.text("name");
    player["head"] = request.number("head").value_or(0);
    Json::Value& days = player["days"];
    days[dayOf(now)] = *feat;
    while (days.size() > kDaysKept) days.removeMember(days.begin().name());
    state.forget();
    return Reply::stored(players.put(device, player));
}

}  // namespace

void addRankService(Routes& routes, const Context& context) {
    for (const Board& board : kBoards) {
        const auto state = std::make_shared<BoardState>(BoardState{context.open(board.file)});
        routes.get(
            board.path,
            [&board, &context, state](const Request& request) {
                if (request.number("type") == kTypeReport) return report(*state, request, context.now());
                if (request.number("type") == kTypeBoard) return answerBoard(board, *state, request, context.now());
                return Reply::refusal(kStatusBadRequest, "type is 1, a report, or 2, the board");
            },
            Effect::Stores);
    }
}

}  // namespace services
