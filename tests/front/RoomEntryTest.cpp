/*
 * Checks the room rules against tables of balances placed on either side of each limit. The
 * balance of 5,000,000,000 does not fit in 32 bits, so it has to stay int64_t throughout.
 */
#include "lobby/rooms/RoomEntry.h"
#include "support/ScreenTest.h"

using RoomEntryTest = ScreenTest;

TEST_F(RoomEntryTest, ARoomAdmitsFromItsMinimumUpToButNotAtItsMaximum) {
    const struct {
        int room;
        int64_t coins;
        const char* refusal;
    } cases[]{
        {1, 0, ""},
        {1, 99'999, ""},
        {1, 100'000, "您的金币已达到100000，请前往更高级的渔场"},
        {3, 49'999, "进入该渔场至少需要50000金币"},
        {3, 50'000, ""},
        {2, 5'000'000'000, ""},
        {5, 5'000'000'000, ""},
        {99, 1000, "该渔场暂未开放"},
    };
    // An admitted player gets no refusal at all, which value_or turns into the empty string of the
    // table.
    for (const auto& c : cases) EXPECT_EQ(rooms::refusal(c.room, c.coins).value_or(""), c.refusal) << c.room << " " << c.coins;
}

TEST_F(RoomEntryTest, TheBestRoomIsTheHighestWhoseMinimumIsReached) {
    const std::pair<int64_t, int> cases[]{{0, 1}, {1999, 1}, {2000, 2}, {50'000, 3}, {1'999'999, 4}, {5'000'000'000, 5}};
    for (const auto& [coins, room] : cases) EXPECT_EQ(rooms::bestFor(coins), room) << coins;
}
