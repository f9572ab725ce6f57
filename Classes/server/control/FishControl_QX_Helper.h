// Decides the base kill rate of the player's own shots from an ordered list of control points. Above a point's open
// mark the rate is lowered; once the coins have fallen to it, the rate is raised until they reach its close mark.
// The points are drawn anew each day, after a payment, and after a sudden large win (an "accident").
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/save/SavedModel.h"

struct ControlPoint {
    bool bOpen = false;
    int64_t iOpenScore = 0;
    int64_t iCloseScore = 0;  // Equal to the open mark in a stop point, which only ends the lowered rate.

    void describe(SaveFields& f);
};

// The tuning of one player class, named as in FishControl.ini. Rates are percentages.
struct ControlConfig {
    int SysRate = 0;  // The house's share.
    int Count = 0;    // Points per day or payment.
    int AddControlRate = 0;
    int SubControlRate = 0;
    int OpenMinGold = 0;
    int OpenMaxGold = 0;
    int CloseMinGold = 0;
    int CloseMaxGold = 0;
    int PayGive = 0;      // Times 200: the coins handed back per unit of money paid.
    int OneGiveRate = 0;  // The most that the first point after a payment gets of them.
    int OpenMinRate = 0;  // The open marks after a payment, as a share of the coins.
    int OpenMaxRate = 0;
};

class FishControl_QX_Helper : public SavedModel {
public:
    static FishControl_QX_Helper* share();
    FishControl_QX_Helper();

    // Renews the points when the server time shows a new day.
    bool init() override;
    void onNetTimeFinish();
    void updateControl();
    void payFinish(int money, int64_t coins);
    void checkAccident(int64_t coins);

    // The base kill rate for a player who holds these coins. Asking moves the points on.
    float getRate(int64_t coins);

    const ControlConfig& getControlConfig() const;
    const std::vector<ControlPoint>& getControlPoints() const { return m_points; }
    bool isPayUser() const;
    float getNewRoomScorePoolRate() const { return static_cast<float>(m_newRoomScorePool) / 100; }

    // Set when a paying player's point opens: the next shot offers the new skill.
    bool getIsNewSkill() const { return m_bIsNewSkill; }
    void setIsNewSkill(bool offer) { m_bIsNewSkill = offer; }

private:
    static constexpr int kPlayerClassCount = 9;

    void describe(SaveFields& f) override;
    void loadConfig();
    void dropPoints();
    void drawDailyPoints();
    void spreadOverPoints(const ControlConfig& config, int64_t coins);
    void openFirstPoint();
    void finishFirstPoint();

    bool m_initialised = false;
    bool m_bIsNewSkill = false;
    std::vector<ControlPoint> m_points;
    int m_iMoney = 0;
    int64_t m_iNowGold = 0;   // Still to be handed out through the current points.
    int64_t m_iNextGold = 0;  // Held back for the next payment.
    std::string m_strDay;

    std::array<ControlConfig, kPlayerClassCount> m_classConfigs{};
    int m_stopControl = 0;
    int m_newRoomScorePool = 0;

    ControlConfig m_accidentConfig;
    bool m_bAccident = false;
    int m_accidentScore = 0;
    int64_t m_iAccidentScoreDynamic = 0;
    int m_normalRate = 0;
    std::string m_strAccidentDay;
};
