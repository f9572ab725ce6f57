// How often the player has shared the game today, by share kind (1 to 3), and what a share earns.
// It also reads back two stored lists of gift cards. Days are those of the device clock.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct WeiCard {
    std::array<std::string, 3> texts;
    int kind = 0;
    int64_t time = 0;
};

struct UseCard {
    std::string text;
    int kind = 0;
    int64_t time = 0;
};

struct ShareInfo {
    int count = 0;
    int kind = 0;
    int64_t time = 0;  // A time of the day that the count belongs to.
};

class Share_QX_Helper {
public:
    static Share_QX_Helper* share();

    // Fills each list that is still empty from its stored record.
    void LoadCards();

    int getShareCount(int kind);

    // Counts one more share today.
    void saveShareInfo(int kind);

    // 0 for an unknown kind.
    static int getShareGold(int kind);
    static int getShareLimit(int kind);
    static int getSharePearl(int) { return 0; }

    // Used cards of kind 0 count for ever, those of kind 1 on their day only.
    int GetUseCount(int kind);

    const std::vector<WeiCard>& weiCards() const { return m_weiCards; }

private:
    // The kind's record, started anew when it is of an earlier day. Null when the kind was never shared.
    ShareInfo* todaysRecord(int kind);

    std::vector<WeiCard> m_weiCards;
    std::vector<UseCard> m_useCards;
    std::vector<ShareInfo> m_shares;
};
