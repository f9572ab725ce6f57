// The house's bookkeeping: four coin pools fed by a fee on every shot, some running totals, and a gate with a growing
// step and a daily limit on what big fish may hand out. It is kept and renewed, but no kill chance depends on it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Fish_QX_Contral {
public:
    enum class Pool : uint8_t { ManyFish, Double, Tide, SmallGame };
    enum class Accumulator : uint8_t { Clean, HitChest, Play, FlopChest };

    struct UserStatus {
        int64_t previousStep = 0;
        int64_t step = 0;
        int64_t openMark = 0;  // The gate is open from here up to the step.
        int64_t dayLimit = 0;
        int64_t sentToday = 0;
        int64_t renewalTime = 0;
        int64_t drawnLimit = 0;  // The random part of the day's limit.
    };

    // Reads the stored record, or starts one from the configuration, and renews the day's limit.
    void LoadAccumulate();
    void WriteAccumulate();
    // True when a new day has got a new limit.
    bool CheckAndChangeDayLimit();
    void AddDayLimit(int64_t extra) { m_status.dayLimit = m_status.drawnLimit + extra; }
    const UserStatus& GetUserStatus() const { return m_status; }

    std::string AccumulateToChar();
    bool CharToAccumulate(std::string_view text);
    std::string StepToChar() const;
    bool CharToStep(std::string_view text);

    // Feeds every pool its fee on the coins.
    void addHouse(uint16_t coins);
    void addHouse(float coins, Pool pool) { at(pool) += thousandths(coins); }
    bool checkHouse(int coins, Pool pool) const { return m_pools[static_cast<size_t>(pool)] >= thousandths(coins); }
    void subHouse(int coins, Pool pool) { at(pool) -= thousandths(coins); }
    // These two pay out of a pool only what it holds.
    void taskFinish(int coins, Pool pool);
    void doubleFishDead(int coins);
    // The pool that pays for a kind of fish.
    static std::optional<Pool> GetHouse(int fishKind);

    void addAcc(float coins, Accumulator type) { at(type) += thousandths(coins); }
    bool checkAcc(int coins, Accumulator type) const { return at(type) >= thousandths(coins); }
    void subAcc(int coins, Accumulator type) { at(type) -= thousandths(coins); }
    void clearAcc(Accumulator type) { at(type) = 0; }
    int64_t getAcc(Accumulator type) const { return at(type) / kThousandths; }
    int64_t getHitChestAcc() const { return getAcc(Accumulator::HitChest); }
    int64_t getFlopChestAcc() const { return getAcc(Accumulator::FlopChest); }
    void clearHitChestAcc() { clearAcc(Accumulator::HitChest); }
    void clearFlopChestAcc() { clearAcc(Accumulator::FlopChest); }
    int64_t getPearlMulity() const;

    void shotScore(uint16_t cost);
    void AddPlay(int coins) { m_played += coins; }
    void AddWin(int coins) { m_won += coins; }
    void AddBigFishSend(int coins) { m_status.sentToday += coins; }

    bool checkBigFishOpen(int64_t coins) const;
    // The share of a stake that is left after the level's and the pools' fees.
    static float GetPumpP(uint8_t level);
    // The same, or the raised rate of a big fish while the gate is open.
    float GetLastP(uint16_t worth, uint16_t multiple, bool noPump, uint8_t level) const;
    static int64_t randStep();

private:
    static constexpr int64_t kThousandths = 1000;  // Pools and accumulators count thousandths of a coin.
    static constexpr size_t kStoredFields = 17;

    static int64_t thousandths(double coins) { return static_cast<int64_t>(coins * kThousandths); }
    int64_t& at(Pool pool) { return m_pools[static_cast<size_t>(pool)]; }
    int64_t& at(Accumulator type) { return m_accumulators[static_cast<size_t>(type)]; }
    int64_t at(Accumulator type) const { return m_accumulators[static_cast<size_t>(type)]; }

    std::array<int64_t*, kStoredFields> storedFields();
    void startRecord();
    void changeUserStep();

    std::array<int64_t, 4> m_pools{};
    std::array<int64_t, 4> m_accumulators{};
    int64_t m_played = 0;
    int64_t m_won = 0;
    UserStatus m_status;
};
