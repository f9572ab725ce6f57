// The player's lottery tickets, and the draw that they pay for: coins are staked at odds that depend on the stake.
#pragma once

#include "model/save/SavedModel.h"

class Server_QX_Config;

enum class RaffleOutcome { WinHalf, SkillPackage, LoseStake, WinStake, Nothing };

struct RaffleResult {
    int32_t scoreChange = 0;
    int32_t skillPackages = 0;
    int32_t prizeCount = 0;
};

class Raffle_QX_Helper : public SavedModel {
public:
    static constexpr int kTicketsPerDraw = 5;

    static Raffle_QX_Helper* share();
    Raffle_QX_Helper();

    // Where the odds come from; the shared configuration until then.
    using SavedModel::init;
    void init(Server_QX_Config* config) { m_config = config; }

    int getLotteryCount() const { return m_iLotteryCount; }
    void QX_addLottery(int count);
    void QX_setLottery(int count);

    RaffleOutcome randResult(int64_t stake) const;

    // Draws and takes the tickets; the caller has checked tickets and coins, and pays. A stake counts up to 32 bits.
    RaffleOutcome subLotteryCount(int64_t stake, RaffleResult& result);

private:
    void describe(SaveFields& f) override;

    int32_t m_iLotteryCount = 10;
    Server_QX_Config* m_config = nullptr;
};
