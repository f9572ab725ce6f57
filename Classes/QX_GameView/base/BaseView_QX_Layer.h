// Base of the game views (tables, plaza, login, cannons, tide). Its statics hold what all views of a table share and
// outlive them: the seats' records and the flags of the small games.
#pragma once

#include <array>
#include <memory>

#include "QX_GameView/base/GameLayer.h"
#include "QX_GameView/base/UserGameInfo.h"
#include "foundation/state/Seat.h"

struct ChangeScore;
struct CMD_S_UserInfo;

class BaseView_QX_Layer : public GameLayer {
public:
    using GameLayer::GameLayer;

    // Makes a seat's record anew from the server's seat reply. Only the own seat counts as seated at once.
    static void storeSeatInfo(const CMD_S_UserInfo& seat);

    // Copies the balances into a seat's record, if it has one.
    static void storeBalances(const ChangeScore& change, uint16_t chair = kOwnSeat);

    // The own record for the own chair or kOwnSeat. Null where there is none, which the accessors below read as 0 and
    // do not write to.
    static UserGameInfo* seatRecord(uint16_t chair = kOwnSeat);
    static UserGameInfo* getOtherUserGameInfo(uint16_t chair);

    static uint16_t QX_getCannon(uint16_t chair = kOwnSeat) { return seatOrBlank(chair).cannon; }
    static void QX_setCannon(uint16_t cannon) { QX_setCannon(kOwnSeat, cannon); }
    static void QX_setCannon(uint16_t chair, uint16_t cannon);
    static int64_t QX_getScore(uint16_t chair = kOwnSeat) { return seatOrBlank(chair).score; }
    static void QX_setScore(int64_t score) { QX_setScore(kOwnSeat, score); }
    static void QX_setScore(uint16_t chair, int64_t score);
    static UserState getState(uint16_t chair) { return seatOrBlank(chair).state; }
    static void setState(uint16_t chair, UserState state);

    // Of the own seat.
    static int64_t getExpression() { return seatOrBlank(kOwnSeat).experience; }
    static void setExpression(int64_t experience);
    static int64_t getPearl() { return seatOrBlank(kOwnSeat).pearls; }
    static void setPearl(int64_t pearls);
    static int32_t QX_GetPayMoney() { return seatOrBlank(kOwnSeat).payMoney; }
    static uint16_t getLevel();
    static uint16_t GetVipLevel();
    static uint16_t getPipeCount();

    // Skills count from 1. Setting fails for any other number, and without a record.
    static bool getSkillStatus(int skill);
    static bool setSkillStatus(int skill, bool running);

    // Clears the double-cannon flags, m_bLevelup and m_bMary.
    static void resetStatus();

    // Fade everything below this layer, or below the node.
    virtual void fadeOut(float seconds) { fade(this, seconds, true); }
    virtual void fadeIn(float seconds) { fade(this, seconds, false); }
    virtual void fade(Node* node, float seconds, bool out);

    // Freeze and thaw the node and everything below it.
    virtual void pauseSchedulerAndActions(Node* node);
    virtual void resumeSchedulerAndActions(Node* node);

    static inline std::unique_ptr<UserGameInfo> m_pUserGameInfo;
    static inline std::array<std::unique_ptr<UserGameInfo>, kSeatCount> m_pOtherUserGameInfo;
    static inline std::array<bool, kSeatCount> m_cbDouble{};  // Whose cannon is doubled.
    static inline bool m_bLevelup = false;                    // The level-up effect is showing.
    static inline bool m_bMary = false;                       // A small game holds the whole table still.
    static inline bool m_bOx = false;                         // These three small games only stop the auto fire.
    static inline bool m_bPdl = false;
    static inline bool m_bWish_QX_Dragon = false;
    static inline uint16_t m_wMaxShotID = 255;  // The last shot id handed out.

private:
    static const UserGameInfo& seatOrBlank(uint16_t chair);
};
