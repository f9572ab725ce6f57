// The player's VIP standing, which follows from the money paid: its rewards, multipliers and cannon styles.
// It also keeps the cannon style of each seat and a few counters of the pay offers.
#pragma once

#include <array>

#include "foundation/state/Seat.h"
#include "model/save/SavedModel.h"

struct VipRewardInfo {
    int32_t level = 0;
    int32_t coins = 0;
    int32_t lotteryTickets = 0;
    int32_t skillPackages = 0;
    int32_t skill6Charges = 0;
};

enum class VipRewardState { NotReached, Open, Claimed };

class VipLevel_QX_Helper : public SavedModel {
public:
    static constexpr int kTopLevel = 10;

    // Style 0 is everyone's, 1 to 5 come with VIP levels, and 6 to 9 are obtained by exchange.
    static constexpr int kCannonStyleCount = 10;
    static constexpr int kFirstExchangeCannon = 6;

    static VipLevel_QX_Helper* share();
    VipLevel_QX_Helper();

    int getVipLevel() const { return getVipLevel(m_iPayMoney); }
    static int getVipLevel(int money);
    int getNextVipLevel() const;
    int getNextMoney() const;  // Still to pay for the next level; 0 at the top.
    static int getMoneyByLevel(int level);
    int getPayMoney() const { return m_iPayMoney; }
    void setPayMoney(int money);

    // One reward for each level, claimed once. Null for what is no level.
    static const VipRewardInfo* getReward(int level);
    VipRewardState isReceive(int level) const;
    bool CheckVipReceive() const;

    // With `take`, marks the reward as claimed, or answers null when it is not open. The caller pays.
    const VipRewardInfo* receiveReward(int level, bool take);

    // The daily top-up: whether it is due, up to how many coins, and that it was given.
    bool CheckVipInitScore() const;
    int64_t GetVipInitScore() const;
    void SaveVipInitScoreDay();

    int GetVipReceiveFirstMultiple() const;
    int GetVipPayBack() const;  // Percent.
    int GetVipMedalTaskMultiple() const;
    int GetVipSkillTimeMultiple(int skill) const;
    int GetVipTotalSignMultiple(int kind) const;
    int GetVipDailySignMultiple() const { return 1; }
    bool CheckAutoFire() const;
    bool CheckVipHead() const;
    bool CheckAllNotice() const { return getVipLevel() == kTopLevel; }

    // Whether the player owns a cannon style, and obtaining an exchange cannon.
    bool IsGetNewGun(int style) const;
    void getNewGun(int style);

    // Whether the VIP level allows the style. During a match it allows all.
    bool CheckChangeCannonVip(int style) const;

    // The best VIP cannon of a level.
    static int GetCannonLevel(int vip);

    // The style to sit down with. A newly reached VIP cannon is put on once.
    int GetInitCannonLevel();

    void SetCurrenCannonLevel(uint16_t seat, int style);
    int GetCurrenCannonLevel(uint16_t seat) const;

    // The style of a simulated player.
    static int GetRandCannon(int vip);

    void setFirstOne(bool paid);
    bool getFirstOne() const { return m_bFirst; }
    void setQuickPayMoneyScore(int score);
    int getQuickPayMoneyScore() const { return m_iQuickPayMoneyScore; }
    void setCloseTimesScore(int score);
    int getCloseTimesScore() const { return m_iCloseTimesScore; }

    // Reaches the file with the next save.
    void SetPopDialog(bool shown) { m_bShowPop = shown; }
    bool GetPopDialog() const { return m_bShowPop; }

    void AddBossScore(int64_t score);
    void EmptyBossScore();
    int GetBossScore() const { return m_iBossScore; }

    // Whether a pay point's first-pay double is on offer again under the configuration's `mark`.
    bool IsPayDoubleAgain(int point, int mark) const;
    void SetPayDoubleMark(int point, int mark);

private:
    void describe(SaveFields& f) override;

    std::array<std::string, 10> m_strReceiveDay;  // Only carried along in the file.
    std::string m_strVipIntiScoreDay;
    std::array<bool, kTopLevel + 1> m_bReceive;  // True until claimed.
    int32_t m_iPayMoney = 0;
    bool m_bFirst = false;
    int32_t m_iQuickPayMoneyScore = 0;
    int32_t m_iCloseTimesScore = 0;
    int32_t m_iCannonLevel = 0;
    std::array<int32_t, kSeatCount> m_seatCannons{};
    std::array<bool, kCannonStyleCount> m_bShowVipGun;  // True until first put on.
    std::array<bool, kCannonStyleCount> m_bGetNewGun{};
    bool m_bFirstVipGet = true;
    bool m_bShowPop = false;
    int32_t m_iBossScore = 0;
    std::array<int32_t, 9> m_iPayDoubleMark{};
};
