// Bad requests, the walk over the lobby receivers, and the signed balance.
#include "server/ServerTest.h"

using Channels = ServerTest;

namespace {

// A lobby receiver that answers with whatever its handler returns. Constructing it is enough to be
// asked, and returning true takes the event, so that older receivers do not get it.
class Receiver : public CLobbyData_QX_Sink {
public:
    explicit Receiver(std::function<bool()> handler) : m_handler(std::move(handler)) {}
    bool QX_onLobbyDataEvent(LobbyReply, Payload) override { return m_handler(); }

private:
    std::function<bool()> m_handler;
};

}  // namespace

TEST_F(Channels, UnknownIdsAndRecordsOfTheWrongSizeChangeNothing) {
    sitDown(1, 5000, 10);
    const FishInfo fish = addFish(2);
    // The leading bytes give small, plausible numbers, so a handler that read a record of the
    // wrong size would find something to act on. The alignment lets the bytes stand in for records
    // with 8-byte fields.
    alignas(8) const std::array<uint8_t, 2048> bytes{1, 0, 1, 0, 1, 0, 2};
    for (uint16_t id = 0; id < 400; ++id) {
        // Most of these are odd; 19 and 21 miss 20 by one byte on either side, as 83 and 85 miss
        // 84.
        for (const size_t size : {3, 5, 7, 19, 21, 83, 85, 2048}) {
            const Payload data(bytes.data(), size);
            EXPECT_FALSE(send(GameRequest{id}, data)) << id << " with " << size;
            if (LobbyRequest{id} == LobbyRequest::AdvertReward) continue;  // It reads no record.
            EXPECT_FALSE(send(LobbyRequest{id}, data)) << id << " with " << size;
        }
    }
    EXPECT_FALSE(send(GameRequest::Fire));
    EXPECT_FALSE(send(LobbyRequest::PaySuccess));
    EXPECT_TRUE(screen.game.empty() && screen.lobby.empty());
    EXPECT_EQ(coins(), 5000);
    EXPECT_TRUE(server.FindFish(fish));
}

TEST_F(Channels, AnImpactMayEndAfterItsLastFishButMustHoldAllThatItCounts) {
    sitDown(1, 5000, 10);
    CMD_C_Impact impact = naming(CMD_C_Impact{kMe, 1}, {addFish(2), addFish(2)});
    fire(1);
    // The record counts two fish, but 16 bytes end before the second one. The 24 bytes sent last
    // end right after it, and the unused rest of the array may be absent. The refused sends must
    // not use up shot 1, which the last one still needs.
    EXPECT_FALSE(send(GameRequest::Impact, {&impact, 16}));
    impact.count = kMaxFishPerRecord + 1;
    EXPECT_FALSE(send(GameRequest::Impact, impact));
    impact.count = 2;
    EXPECT_TRUE(send(GameRequest::Impact, {&impact, 24}));
}

// The new-skill pickup, its hint and the arena's bomb reach the table, and no lobby receiver, before the send returns.
TEST_F(Channels, EchoesGoToTheTableByteForByte) {
    const CMD_C_NewSkill pickup{7, 1.5f, 300, 200};
    ASSERT_TRUE(send(GameRequest::NewSkill, pickup));
    const CMD_C_NewSkill echoed = screen.game.last<CMD_C_NewSkill>(GameReply::NewSkill);
    // Compares the raw bytes, so a record rebuilt field by field with any difference would fail.
    EXPECT_EQ(std::memcmp(&echoed, &pickup, sizeof pickup), 0);

    ASSERT_TRUE(send(LobbyRequest::NewSkillHint));
    EXPECT_EQ(screen.game.count(GameReply::NewSkillHint), 1);

    ASSERT_TRUE(send(LobbyRequest::BombAttack, BombAttackRecord{2, 3}));
    EXPECT_THAT(screen.game.last<BombAttackRecord>(GameReply::BombAttack), testing::FieldsAre(2, 3));
    EXPECT_TRUE(screen.lobby.empty());
}

TEST_F(Channels, TheWalkGoesFromNewestToOldestWhileReceiversComeAndGo) {
    std::string asked;
    const auto noting = [&asked](char name, bool takes) {
        return std::make_unique<Receiver>([&asked, name, takes] { return asked += name, takes; });
    };
    const auto oldest = noting('a', false);
    const auto taker = noting('b', true);
    auto closed = noting('c', false);
    std::unique_ptr<Receiver> opened;
    // The newest receiver is asked first and changes the list during the walk. The closed c must
    // not be asked, nor e, which was not there when the walk began. Then b takes the event and a
    // is not reached, which leaves "db".
    const Receiver newest([&] {
        closed.reset();
        opened = noting('e', true);  // Most likely at the address of the closed one.
        return asked += 'd', false;
    });

    send(LobbyRequest::AdvertReward);
    EXPECT_EQ(asked, "db");
}

TEST_F(Channels, AScreenThatIsGoneIsNoLongerBound) {
    {
        RecordingScreen table;
        server.Init(nullptr, &table);
    }
    EXPECT_EQ(server.dataSink(), nullptr);

    auto leaving = std::make_unique<RecordingScreen>();
    server.Init(nullptr, leaving.get());
    // The second screen replaces the first while both exist. When the first one goes, it may clear
    // the binding only if it is still the bound one.
    server.Init(nullptr, &screen);
    leaving.reset();
    EXPECT_EQ(server.dataSink(), &screen);
}

TEST_F(Channels, ATamperedBalanceIsNeitherChangedNorSaved) {
    countPosts("UpdateServerScore");
    countPosts("SIGNERROR");
    // The argument is the change, not the new balance. This brings the coins to 5'000'000'000,
    // more than 32 bits hold, and the next call adds one.
    server.UpdateServerScore(5'000'000'000 - coins());
    server.UpdateServerScore(1, false);
    EXPECT_EQ(posts["UpdateServerScore"], 3);

    // Writing the field directly leaves its signature behind. The update is then refused as a
    // whole: the coins stay at 7 without the 100, and the save keeps the last signed balance.
    Server::getMeScore()->lScore = 7;
    EXPECT_FALSE(server.UpdateServerScore(100));
    EXPECT_EQ(coins(), 7);
    EXPECT_EQ(savedCoins(), 5'000'000'001);
    EXPECT_EQ(screen.game.count(GameReply::SignatureError), 1);
    EXPECT_EQ(posts["SIGNERROR"], 1);
}
