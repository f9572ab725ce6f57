/*
 * Keeps the seats, scores and clock of one match, and a balance for each room that outlasts it.
 * ready() collects the seats and starts the match at the fourth, OnTimer() counts the seconds
 * down, and matchStop() ends it; the interface follows through notifications. Once stopped,
 * placeIn() turns the ranking into a prize. The saved balance moves through addBuffer() and
 * subBuffer() and sets the rate that getRate() returns.
 */
#include "QX_GameView/match/model/MatchState.h"

#include <algorithm>

#include "engine/core/Scheduler.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "model/save/Saturating.h"

namespace {

// A room's balance picks the first rate whose threshold it lies below, or else the last.
constexpr std::array<float, 5> kRates{1.18f, 1.08f, 0.98f, 0.93f, 0.88f};
constexpr std::array<std::array<int, 4>, MatchState::kRoomCount> kBalanceThresholds{{
    {-16'000, 8'000, 16'000, 24'000},
    {-100'000, 40'000, 100'000, 160'000},
    {-900'000, 400'000, 900'000, 1'400'000},
    {-8'000'000, 4'000'000, 8'000'000, 12'000'000},
}};

}  // namespace

MatchState::MatchState(std::string fileName) : SavedModel(std::move(fileName)) {
    // The timer ticks from construction on, also between matches; OnTimer() ignores it until a
    // match has started.
    engine::Scheduler::instance().schedule(this, &MatchState::OnTimer, 1.0f);
}

void MatchState::describe(SaveFields& f) {
    // Only the room balances are saved; scores, ready seats and the clock are not listed here.
    f("m_iBuffer", m_iBuffer);
}

void MatchState::resetMatch() {
    m_started = false;
    m_scores = {};
    m_ready = {};
    setTime(kMatchSeconds);
}

void MatchState::ready(int seat) {
    if (!isSeat(seat)) return;
    m_ready[seat] = true;
    postNotification("MatchAddPlayer");
    // A seat that reports twice is counted once, and a match already running is not started again.
    if (getReadyCount() < kSeatCount || m_started) return;
    postNotification("MatchStart");
    start();
}

int MatchState::getReadyCount() const {
    return static_cast<int>(std::ranges::count(m_ready, true));
}

bool MatchState::start() {
    if (m_room == 0) return false;
    m_started = true;
    return true;
}

void MatchState::matchStop() {
    // Cleared before the notification, because placeIn() gives no result while a match is running.
    m_started = false;
    postNotification("MatchStop");
}

void MatchState::OnTimer(float) {
    if (!m_started || isClockHeld()) return;
    if (m_secondsLeft > 0) {
        --m_secondsLeft;
        postNotification("MatchTime");
    }
    // The last second posts MatchTime with 0 on the clock and then stops the match in the same
    // tick.
    if (m_secondsLeft == 0) matchStop();
}

int MatchState::QX_getScore(int seat) const {
    return isSeat(seat) ? m_scores[seat] : -1;
}

void MatchState::addScore(int seat, int64_t amount) {
    if (isSeat(seat)) addSaturating(m_scores[seat], amount);
}

MatchRanking MatchState::getRank() const {
    MatchRanking ranking;
    for (int seat = 0; seat < kSeatCount; ++seat) ranking[seat] = {m_scores[seat], seat};
    // Equal scores keep the order of their seats: 50, 80, 80 and 10 rank seats 1, 2, 0 and 3.
    std::ranges::stable_sort(ranking, std::ranges::greater{}, &MatchRankInfo::score);
    return ranking;
}

std::optional<MatchResult> MatchState::placeIn(const MatchEnrollInfo* room) const {
    if (m_started || !room) return std::nullopt;
    const MatchRanking ranking = getRank();
    const auto place =
        static_cast<size_t>(std::ranges::find(ranking, m_ownSeat, &MatchRankInfo::seat) - ranking.begin());
    if (place == ranking.size()) return std::nullopt;

    MatchResult result{.rank = static_cast<int>(place) + 1};
    // A place beyond the prizes still gets its rank.
    if (place < room->coins.size()) {
        result.coins = room->coins[place];
        result.feat = room->feat[place];
    }
    return result;
}

float MatchState::getRate() const {
    if (!isRoom(m_room)) return 0;
    const auto& thresholds = kBalanceThresholds[m_room - 1];
    // In room 1 a balance of 10,000 lies below 16,000, the third threshold, and gives 0.98.
    // Exactly -16,000 is no longer below the first and gives 1.08; from 24,000 on it is 0.88.
    return kRates[std::ranges::upper_bound(thresholds, m_iBuffer[m_room - 1]) - thresholds.begin()];
}

void MatchState::addBuffer(int amount) {
    if (!isRoom(m_room)) return;
    addSaturating(m_iBuffer[m_room - 1], amount);
    save();
}

void MatchState::subBuffer(int fee) {
    // Takes nine tenths of the fee off the balance, so 1,000 becomes -900. The product is formed
    // in 64 bits, as nine times a large fee would overflow an int.
    addBuffer(static_cast<int>(int64_t{fee} * -9 / 10));
}
