// The real server and models behind a screen that records every reply, and a table whose fish are placed by hand.
#pragma once

#include <gmock/gmock.h>

#include <map>

#include "engine/core/Clock.h"
#include "engine/storage/Files.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/text/Format.h"
#include "model/inventory/SkillPropHelper.h"
#include "model/score/UserScore_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/daily/EveryTask_QX_Helper.h"
#include "server/protocol/DataSink.h"
#include "server/protocol/LobbyRecords.h"
#include "server/sim/FishConfInfo.h"
#include "server/sim/Fish_QX_Task.h"
#include "support/EngineTest.h"

using Server = FishSpace::Fishes_QX_ManageServer;

// The replies of one channel, each with a copy of its record.
template <class Id>
class Replies {
public:
    void add(Id id, Payload data) { m_records[id].emplace_back(static_cast<const char*>(data.data()), data.size()); }
    int count(Id id) { return static_cast<int>(m_records[id].size()); }
    // Asking count for an id leaves an empty list in the map, so the lists are checked and not the
    // size of the map.
    bool empty() const {
        return std::ranges::all_of(m_records, [](const auto& entry) { return entry.second.empty(); });
    }
    void clear() { m_records.clear(); }

    template <class Record>
    Record last(Id id) {
        // When the reply is missing or has another size, the test fails but goes on with this
        // default record.
        Record record;
        if (count(id) == 0 || m_records[id].back().size() != sizeof(Record)) {
            ADD_FAILURE() << "no such reply " << static_cast<int>(id);
        } else {
            // The stored bytes are copied out and not cast in place, as a string's buffer promises
            // no alignment for a Record. Record must be trivially copyable.
            std::memcpy(static_cast<void*>(&record), m_records[id].back().data(), sizeof(Record));
        }
        return record;
    }

private:
    std::map<Id, std::vector<std::string>> m_records;
};

// Stands in for both the table and the lobby screen. Table and lobby replies are kept in order of
// arrival, while of the coins only the latest amount of each seat is kept.
class RecordingScreen : public DataSink, public CLobbyData_QX_Sink {
public:
    Replies<GameReply> game;
    Replies<LobbyReply> lobby;
    std::map<int, int64_t> shownCoins;  // By seat.

private:
    void QX_onDataEvent(GameReply sub, Payload data) override { game.add(sub, data); }
    void QX_onScoreEvent(const ChangeScore& score) override { shownCoins[score.seat] = score.coins; }
    bool QX_onLobbyDataEvent(LobbyReply sub, Payload data) override {
        lobby.add(sub, data);
        return false;
    }
};

// Gives each test the shared server with a fresh screen attached. The usual path is setHouseShare
// if needed, then sitDown, addFish and shoot or hit, and after that a look at the replies in
// screen or at the saved state.
class ServerTest : public EngineTest {
protected:
    static constexpr uint16_t kMe = 1;
    static constexpr uint16_t kBot = 2;
    // The kill rate is 100 minus the share, here 1'000'100, so that no draw can spare a fish. A
    // share of 100 gives a rate of 0, and nothing dies by luck.
    static constexpr int kCertainKills = -1'000'000;  // As the house's share.

    ServerTest() {
        Date_QX_Helper::setWebTime(engine::Clock::now());
        EveryTask_QX_Helper::share()->initCfg();
        server.Init(nullptr, &screen);
    }
    // The observers of countPosts hold this fixture, and the notification center outlives it, so
    // they must go before the fixture does.
    ~ServerTest() override { Notification_QX_Center::share()->removeObserver(this); }

    // Fixes the player's kill rate at 100 - `percent`. It must come before anything that shoots or pays.
    void setHouseShare(int percent) {
        writeContent("FishControl.ini", formatText("[8]\nSysRate=%d\nCount=1\nOpenMinGold=-2000000000\nCloseMinGold=1\n"
                                                   "[NEW_CONFIG]\nAccidentScore=2000000000\n",
                                                   percent));
    }

    // A table with no stage. Fish type n is worth n, and every special kind 100.
    void sitDown(int level, int64_t balance, uint16_t multiple) {
        // The prizes are the type numbers themselves, so a test can read an expected sum off its
        // fish: types 3 and 5 at a multiple of 2 pay 16.
        std::string types, kinds;
        for (int type = 1; type <= 60; ++type)
            types += formatText("[%d]\nPLIST_NAME=a\nLIFE_GOLD_VALUE=%d\n", type, type);
        for (int kind = 6; kind <= 24; ++kind) kinds += formatText("[%d]\nPLIST_NAME=a\nLIFE_GOLD_VALUE=100\n", kind);
        // Both files must be written before enterLevel, which reads them.
        writeContent(formatText("QX_toll%d_fish.conf", level), types);
        writeContent(formatText("toll%d_task.ini", level), kinds);
        enterLevel(level, false);
        // Taking the seat can change the balance, as with the VIP top-up, and it picks a cannon of
        // its own. Coins and multiple are therefore set afterwards, in this order.
        setCoins(balance);
        ASSERT_TRUE(server.OnChangeCannon(kMe, multiple));
        // The tests count table replies from here on. The lobby's replies are kept, so a count of
        // those runs over the whole test.
        screen.game.clear();
    }

    // The level and seat go into the globals first, then the level's configuration is read, then
    // the game starts, and the player sits down last. Starting before the configuration is read
    // would run the table on the previous level's fish.
    void enterLevel(int level, bool withStage) {
        g_GlobalUnits.m_currentToll = static_cast<uint8_t>(level);
        g_GlobalUnits.m_ownSeat = kMe;
        FishSpace::FishConfInfo::InitConfInfo(level);
        FishSpace::Fish_QX_Task::share()->readConfig(level);
        server.loadCfg();
        server.ShowStartNextTollGateID(level, withStage);
        server.UserSitdown(kMe);
    }

    FishInfo addFish(int type, int kind = FishSpace::FishKind::Ordinary) {
        // Ids keep rising through the whole test, also across several sitDown calls, so no two
        // fish of a test share one. The fish gets no track: it stays only as long as the table
        // does not move it.
        EXPECT_TRUE(server.CreateSingleTrackFish({.mainId = ++m_lastId, .fishType = type, .specialKind = kind}));
        return {m_lastId, 0};
    }

    // Takes the impact by value, so one prepared impact can be reused with different fish.
    template <class Impact>
    static Impact naming(Impact impact, const std::vector<FishInfo>& fish) {
        for (const FishInfo one : fish) appendFish(impact, one);
        return impact;
    }

    bool fire(uint16_t bulletId, uint16_t seat = kMe) {
        // Asks for the multiple that the seat has now, so the shot cannot be refused for its
        // multiple after a change of cannon.
        const uint16_t multiple = Server::getSeatScore(seat)->wCannonMultiple;
        return send(GameRequest::Fire, CMD_C_ShotReq{seat, bulletId, multiple});
    }
    // The bullet must have been fired by the same seat and still be in flight. An empty list of
    // fish is a miss that merely ends the flight.
    bool hit(uint16_t bulletId, const std::vector<FishInfo>& fish, uint16_t seat = kMe) {
        return send(GameRequest::Impact, naming(CMD_C_Impact{seat, bulletId}, fish));
    }
    // Fires at the fish and returns what the hit paid.
    int64_t shoot(const std::vector<FishInfo>& fish) {
        EXPECT_TRUE(fire(1));
        // Read after the shot was charged, so the price is left out: a fish of 5 at a multiple of
        // 10 returns 50, not 40. The hit frees bullet id 1, which is why shoot can be called again
        // and again.
        const int64_t before = coins();
        EXPECT_TRUE(hit(1, fish));
        return coins() - before;
    }

    bool send(GameRequest sub, Payload data = {}) { return screen.QX_sendData(sub, data); }
    bool send(LobbyRequest sub, Payload data = {}) { return screen.QX_sendLobbyData(sub, data); }
    // The coins that a request brings.
    int64_t gainOf(LobbyRequest sub, Payload data = {}) {
        const int64_t before = coins();
        // The answer is ignored, so a refused request shows as a gain of 0.
        send(sub, data);
        return coins() - before;
    }

    // After the commits still to land: each save's previous generation holds the same text as the save, as a claim's
    // commit leaves them, so that damage of one file falls back to the same claim.
    static void expectBothGenerationsAlike(std::initializer_list<std::string> names) {
        ASSERT_TRUE(engine::Files::finishSaves());
        for (const std::string& name : names) {
            const std::string path = engine::Files::writableFolder() + name;
            EXPECT_EQ(engine::Files::readPath(path + ".prev"), engine::Files::readPath(path)) << name;
        }
    }

    static int64_t coins() { return Server::getRealScore(); }
    // A new helper reads the score from storage, where coins() asks the running server. Comparing
    // the two shows whether a change was saved.
    static int64_t savedCoins() { return UserScore_QX_Helper().getMeScore()->lScore; }
    static int props(PropType type) { return SkillPropHelper::share()->GetPropCount(type); }
    // The server takes changes and not balances, so the difference is passed; going from 1000 to
    // 100 passes -900.
    void setCoins(int64_t balance) { server.UpdateServerScore(balance - coins()); }
    CMD_S_CatchFish lastCatch() { return screen.game.last<CMD_S_CatchFish>(GameReply::Catch); }
    // Counts only the posts made after this call. A name that was never posted reads as 0.
    void countPosts(const std::string& name) {
        Notification_QX_Center::share()->addObserver(this, name, [this, name] { ++posts[name]; });
    }

    // One server serves all tests of the program; the constructor initialises it again for each of
    // them.
    Server& server = *Server::share();
    RecordingScreen screen;
    std::map<std::string, int> posts;

private:
    int m_lastId = 0;
};
