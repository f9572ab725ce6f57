// The wish dragon: steady shooting within one stay at a table earns up to seven dragon balls a day, each a wish for
// one of twelve prizes. A prize can be won once a day.
#pragma once

#include <array>
#include <cstdint>

#include "model/save/SavedModel.h"

enum WishKind : int { kWishCoins = 0, kWishProps = 1, kWishRandom = 2 };

class Wish_QX_DragonHelper : public SavedModel {
public:
    static constexpr int kPrizes = 12;
    static constexpr int kBallsPerDay = 7;
    // The progress bar appears at this shot and counts from there.
    static constexpr int kShotsBeforeBar = 300;

    static Wish_QX_DragonHelper* share();
    Wish_QX_DragonHelper();

    // Posts "ShowDragonBall" for every shot on the bar, the last one before its ball is counted.
    void CheckAddShotCount(int shots);
    int GetShotCount() const { return m_shots; }
    void InitShotCount();
    // Shots on the bar that earn the next ball.
    int shotsForNextBall() const;

    // Balls earned today.
    int GetWish_QX_DragonCount() const { return m_balls; }
    // Starts afresh on a later day, without saving.
    void InitWish_QX_DragonCount();

    // Draws a prize that is still open, without taking it.
    int GetLotteryResule(int kind) const;
    // `value` is the prize's worth in coins. An unknown id leaves the three as they are.
    void GetPrizeInfoByID(int id, int& type, int& count, int& value) const;
    // 1 when taken today or unknown, else 0.
    int GetPrizeStatusByID(int id) const;
    // Marks a prize as taken.
    void GetPrize(int id);
    // The first open prize; 0 when all are taken.
    int GetStartPos() const;

    bool GetShowDragonBall() const { return m_showDragonBall; }
    void SetShowDragonBall(bool show);

private:
    void describe(SaveFields& f) override;

    int m_shots = 0;
    bool m_showDragonBall = false;
    uint32_t m_signTime = 0;
    int m_balls = 0;
    std::array<int, kPrizes> m_prizeStatus{};
};
