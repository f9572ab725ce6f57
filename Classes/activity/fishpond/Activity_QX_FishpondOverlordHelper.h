// The fish ponds, in cycles of three days: on the first two the player may stake treasure tickets on one of eight
// ponds, and on the third the fish-pond service names the pond that wins coins.
// Every change that a page shows posts "QX_UpdateFishpondOverlordUI".
#pragma once

#include <optional>

#include "activity/common/ActivityModel.h"
#include "activity/common/Countdown.h"
#include "foundation/net/WebclientCallback.h"

enum FishpondPrize : int {
    kPondUndrawn = 0,
    kPondLost = 1,
    kPondWon = 2,
    kPondCollected = 3,
};

class Activity_QX_FishpondOverlordHelper : public ActivityModel, public WebclientCallback {
public:
    static constexpr int kPonds = 8;
    static constexpr int kStakes = 3;

    static Activity_QX_FishpondOverlordHelper* share();
    Activity_QX_FishpondOverlordHelper();

    // Ponds and stakes count from 1; stake 0 costs and wins nothing.
    static int ticketsOfStake(int stake);
    static int winningsOfStake(int stake);

    // Follows the cycle: clears the record when a new one has begun, and notes the draw day.
    bool QX_CheckActiveInit() override;
    // Time until the draw day, or on that day until the next cycle; nothing without server time. The page calls it
    // every second: on the draw day it asks for the winning pond until that is known.
    std::optional<Countdown> QX_GetCountDown();
    // The cycle, from 1; 0 while the activity is closed.
    int GetActiveID() const;

    // Sends the stake, one a cycle. The tickets are taken when the service accepts it; a failure clears the choice.
    void SetInvestInfo(int pond, int stake);
    void onTimer_SendInvestInfo();
    void AsyncGetPrizeFishpondID();
    void QX_CallBackAsyncHttpRes(const std::string& data, const std::string& url, int requestId, int error) override;

    // Marks a win as collected and gives the coins for the caller to credit; 0 when there is nothing to collect.
    int collectWinnings();
    void GetPrzieFinish();

    int GetFishTicketCount() const;
    void AddFishTicket(int tickets);
    void SubFishTicket(int tickets);

    bool GetIsSendFinish() const { return m_round.accepted; }
    bool GetIsGetPrizeTime() const { return m_round.drawDay; }
    // A FishpondPrize.
    int GetPrizeInfo() const { return m_round.prize; }
    int GetPrizeFishpondID() const { return m_round.winningPond; }
    int GetInvestFishpondID() const { return m_round.pond; }
    // The stake, 1 to 3, not its tickets.
    int GetInvestTicketCount() const { return m_round.stake; }

    bool QX_IsGetActiveTaskPrize() override { return m_round.prize == kPondWon; }
    int GetActiveTaskUnDoneNum() override { return -1; }

private:
    struct Round {
        int pond = 0;
        int stake = 0;
        int prize = kPondUndrawn;
        int winningPond = 0;
        bool drawDay = false;
        bool accepted = false;
        bool winnerKnown = false;
        // Keys of the save file that no rule uses.
        bool clearInfo = false;
        bool getPrizeId = false;
    };

    void describe(SaveFields& f) override;
    void saveAndAnnounce();
    void takeStakeReply(const std::string& body);
    void takeDrawReply(const std::string& body);

    Round m_round;
    int m_ActiveID = 0;
    bool m_stakeUnderWay = false;
};
