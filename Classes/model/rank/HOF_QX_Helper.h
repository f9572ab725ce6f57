// The hall of fame: two daily boards, of coins caught and of treasures dug up, on which the player meets ten made-up
// rivals whose scores rise by the hour. The places are final at 23:00, and the best five win a prize.
#pragma once

#include <array>
#include <vector>

#include "foundation/state/Seat.h"
#include "model/inventory/PropType.h"
#include "model/save/SavedModel.h"

struct sHOF_AI_Info {
    std::string sName;
    int32_t iCountryId = 0;
    int32_t lScore = 0;

    void describe(SaveFields& f);
};

struct sHOF_AI_NameInfo {
    std::string sName;
    int32_t iCountryId = 0;
    std::string sCountry;

    void describe(SaveFields& f);
};

struct HOFPrize {
    PropType type = Prop_RScore;
    int32_t count = 0;
};

// NotEntitled: the place is won, but the player has paid too little to take its prize.
enum class HOFPrizeState { None, Claimable, Claimed, NotEntitled };

class HOF_QX_Helper : public SavedModel {
public:
    static constexpr int kCoinBoard = 0;
    static constexpr int kDigBoard = 1;
    static constexpr int kBoardCount = 2;
    static constexpr int kRivalCount = 10;
    static constexpr int kPrizePlaces = 5;
    static constexpr int kCountryCount = 11;

    static HOF_QX_Helper* share();
    HOF_QX_Helper();
    // Reads and parses the pool of rivals' names now, unless the model is made already, so that the one who makes it
    // later (a table's first frame seats the simulated players) does not. Draws nothing: the model's draws stay where
    // its making puts them.
    static void readNamesAhead();

    // Brings the boards up to the hour; false when they already were.
    bool IsUpdateInfo();
    void InitializeAIInfo() { IsUpdateInfo(); }

    // Not counted without server time, nor after 23:00.
    void addPlayerHOFScore(int board, int64_t score);
    int getPlayerScore(int board) const;

    // The board as of the last full hour, best first, and the player's place on it; 0 behind all the rivals.
    std::vector<sHOF_AI_Info> getHOFRankInfo(int board) const;
    int getPlayerRanking(int board) const;

    // The last final place, its prize, and taking it. The server pays.
    int getPlayerYesterdayRanking(int board) const;
    HOFPrizeState getPlayerPrizeState(int board) const;
    static HOFPrize getHOFPrizeInfo(int board, int place);
    void getPrize(int board);

    void changeCountry(int country);
    int getCountryId() const { return m_playerNow[kCoinBoard].iCountryId; }
    void changeName();

    // Draws a name for the simulated player at a seat, and tells it.
    void setAIRandInfo(uint16_t seat);
    sHOF_AI_NameInfo getAIRandInfo(uint16_t seat) const;

    static bool shotRank(const sHOF_AI_Info& a, const sHOF_AI_Info& b) { return a.lScore > b.lScore; }

private:
    template <typename T>
    using PerBoard = std::array<T, kBoardCount>;

    void describe(SaveFields& f) override;
    static std::vector<sHOF_AI_NameInfo> readNames();
    void InitializeNameInfo();
    void closeDay(int64_t now);
    void resetPlayer();
    void updateHour(int64_t now);
    void raiseRivals(int board, int hour, const std::vector<int>& chosen);
    void awardPlace(int board, int place);

    PerBoard<std::array<sHOF_AI_Info, kRivalCount>> m_rivals;
    PerBoard<sHOF_AI_Info> m_playerRanked;  // As of the last full hour.
    PerBoard<sHOF_AI_Info> m_playerNow;
    int64_t m_lRankTime = 0;
    PerBoard<int32_t> m_iYesterdayRanking{};
    int64_t m_lYesterdayRankTime = 0;  // When the last final places lapse.
    PerBoard<HOFPrizeState> m_iPlayerRankState{};
    std::vector<sHOF_AI_NameInfo> m_vNameInfo;
    std::array<int, kSeatCount> m_iAIRandIndex{};
};
