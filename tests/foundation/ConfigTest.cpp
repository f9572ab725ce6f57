/*
 * Writes small configuration files and checks what two INI readers and the game configuration
 * built from such files make of them. ReadIni_QX_Helper reads through an object made for one file,
 * while GetStr, GetInt and GetValueConf answer from a cache kept by file name. That cache and the
 * shared Server_QX_Config outlive a single call, so a file changed after its first reading shows
 * only after ClearConfInfo or loadcfg(true). The order of writing, clearing and loading therefore
 * matters in these tests.
 */
#include <gmock/gmock.h>

#include <numeric>

#include "engine/storage/Files.h"
#include "foundation/config/IniCache.h"
#include "foundation/config/ReadIni_QX_Helper.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/storage/LocalData_QX_Helper.h"
#include "protocol/PayPoints.h"
#include "support/EngineTest.h"

using testing::ElementsAre;
using Ini = EngineTest;
using Config = EngineTest;

TEST_F(Ini, TheScanningReaderKeepsToItsDialect) {
    writeContent("a.ini",
                 "early=1\n[AB]\nrate=9\n[A]\r\n\trate = 150 \r\nlist=1, 2,x,4\nsum=a=b\n#hash=5\nsee=[1]\nlost=1\n"
                 "[B]\nlast=9000000000");
    const ReadIni_QX_Helper ini("a.ini");
    // This reader's floats are in hundredths: 150 gives 1.5. The 9 under [AB] must not match, so
    // section names are compared whole.
    EXPECT_EQ(ini.readFloat("rate", "A"), 1.5f);
    // An entry that is no number becomes 0 and keeps its place, so the entries after it do not
    // shift.
    EXPECT_THAT(ini.readSplitLong("list", "A"), ElementsAre(1, 2, 0, 4));
    EXPECT_THAT(ini.readList<2>("list", "A"), ElementsAre(1, 2));
    EXPECT_EQ(ini.GetValueStr("sum", "A"), "a");
    EXPECT_EQ(ini.GetValueInt("#hash", "A"), 5);
    EXPECT_EQ(ini.readLongLong("last", "B"), 9'000'000'000);
    // Each key is missing for its own reason: early stands before any section, the bracket in
    // see=[1] ends [A] before lost, and last belongs to [B].
    for (const char* key : {"early", "lost", "last"}) EXPECT_EQ(ini.GetValueStr(key, "A"), "") << key;
}

TEST_F(Ini, AFileListLoadsItsFilesInTurn) {
    writeContent("list.txt", "12.dat\r\nunfinished.dat");
    writeContent("12.dat", "one\n\ntwo");
    ReadIni_QX_Helper reader;
    reader.ReadDirectFile("list.txt");
    ASSERT_TRUE(reader.GetNextFileBuffer());
    EXPECT_EQ(reader.GetFileID(), 12);
    // A blank line comes back as an empty string and only the end of the file as nullopt, so a
    // loop must not stop at an empty line.
    for (const char* line : {"one", "", "two"}) EXPECT_EQ(reader.GetNextLine(), line);
    EXPECT_EQ(reader.GetNextLine(), std::nullopt);
    EXPECT_FALSE(reader.GetNextFileBuffer());
}

TEST_F(Ini, TheCacheKeepsToItsDialect) {
    // Unlike the scanning reader, the cache skips lines that start with # and keeps a second = in
    // the value. Both [A] blocks count as one section.
    writeContent("a.ini", "\xEF\xBB\xBF[A] note\r\n#hash=5\n sum = a=b \nempty=\nflag\n[A]\nempty=2\nblank=");
    EXPECT_EQ(GetStr("sum", "a.ini", "A"), "a=b");
    EXPECT_EQ(GetStr("flag", "a.ini", ""), "flag");
    EXPECT_EQ(GetInt("empty", "a.ini", "A"), 2);
    std::string value;
    for (const char* key : {"#hash", "blank"}) {
        EXPECT_EQ(GetValueConf(value, key, "a.ini", "A", "default"), ConfError::KeyNotFound) << key;
        EXPECT_EQ(value, "default");
    }

    writeContent("b.ini", "early=1\n[A]\nkey=1\n");
    // One entry before the first section fails the whole file, even for a key that is well formed
    // under [A].
    EXPECT_EQ(GetValueConf(value, "key", "b.ini", "A"), ConfError::EntryBeforeSection);
    EXPECT_EQ(GetValueConf(value, "key", "absent.ini", "A"), ConfError::CannotOpen);
    EXPECT_EQ(takeContentFaults().size(), 1u);
}

TEST_F(Ini, BothReadersPreferTheVariantAndTheCacheSeesItOnceCleared) {
    writeContent("a.ini", "[A]\nkey=1\n");
    EXPECT_EQ(GetInt("key", "a.ini", "A"), 1);
    writeContent("a.ini.zyjm", "[A]\nkey=2\n");
    EXPECT_EQ(ReadIni_QX_Helper("a.ini").GetValueInt("key", "A"), 2);
    // The cache still holds the text it parsed before the variant existed; the new reader above
    // looked at the files afresh.
    EXPECT_EQ(GetInt("key", "a.ini", "A"), 1);
    ClearConfInfo("a.ini");
    EXPECT_EQ(GetInt("key", "a.ini", "A"), 2);
}

TEST_F(Config, OnlyAForcedLoadReadsTheFilesAgain) {
    Server_QX_Config* config = Server_QX_Config::share();
    writeContent("GameConfig.ini",
                 "[CONFIG]\nInitUserScore=7\nSysFee4=25\nSysFee5=99\nLandedGem=1,2,3,4,5,6,7,8,9\n"
                 "[NEW_CONFIG]\nSysRate=0.5\n[3]\nvip=256\n");
    config->loadcfg(false);
    const SysCfg& system = *config->getSysCfg();
    // share() had loaded before the file was written, so an unforced load changes nothing.
    EXPECT_NE(system.initUserScore, 7);

    config->loadcfg(true);
    EXPECT_EQ(system.initUserScore, 7);
    // The key's number is one below the index: SysFee4=25 gives sysFee[5] = 0.25. Were they equal,
    // SysFee5=99 would give 0.99.
    EXPECT_EQ(system.sysFee[5], 0.25f);
    EXPECT_EQ(system.control.sysRate, 0.5f);
    EXPECT_EQ(system.sceneTime, 259200);
    EXPECT_EQ(system.landBoxScore, 0) << "the field after a list that is too long";
    // 256 has a low byte of zero, so this fails if the number is cut to a byte before it is
    // tested.
    EXPECT_TRUE(system.timeRewards[3].vip);
}

TEST_F(Config, HoldsTheRecordOfTheCurrentChannelOnly) {
    writeContent("ChannelConfig.ini",
                 "[0]\nchannelid=3\niEveryDayTime=1,2\n[1]\nchannelid=5\nbShare=1\niEveryDayTime=8,9\n");
    writeContent("QX_Channel.json", R"({"channel": 5})");
    const ChannelCfg& channel = Server_QX_Config::share()->QX_GetChannelCfg();
    EXPECT_EQ(channel.bShare, 1);
    EXPECT_EQ(channel.bAllOpen, 1);
    // The list comes from section [0], though the record matched by channelid 5 has 8,9.
    EXPECT_THAT(channel.iEveryDayTime, ElementsAre(1, 2));

    writeContent("QX_Channel.json", R"({"channel": 4})");
    Server_QX_Config::share()->loadcfg(true);
    // No record has channelid 4, so the forced load must also clear what channel 5 left in the
    // same object.
    EXPECT_EQ(channel.channelid + channel.bShare + channel.bAllOpen, 0);
}

TEST_F(Config, ListsEndAtTheirFirstGap) {
    writeContent("QX_GoldStoreScore.ini", "[0]\nmoney=1\n[1]\nmoney=2\n[3]\nmoney=4\n");
    writeContent("Question.ini", "[0]\nanswer=2\nB=yes\ntype=1\n[2]\nanswer=1\n");
    const Server_QX_Config* config = Server_QX_Config::share();
    EXPECT_EQ(config->QX_GetActiveFavorableCfg(1).money, 2);
    // Section [3] lies past the missing [2] and is never listed, so index 3 gives an empty offer,
    // as do indexes out of range.
    for (const int index : {-1, 3, 8}) EXPECT_EQ(config->QX_GetActiveFavorableCfg(index).money, 0) << index;
    for (int draw = 0; draw < 20; ++draw)
        EXPECT_EQ(config->GetGameQuestion(config->RandGameQuestion()).answers[1], "yes");
}

TEST_F(Config, TheShippedFilesAreConsistent) {
    Server_QX_Config* config = Server_QX_Config::share();
    for (const auto& odds : config->getSysCfg()->raffle) EXPECT_EQ(std::reduce(odds.begin(), odds.end()), 100);
    EXPECT_THAT(config->QX_GetScoreCfg().iDailyNewSignPrizeCount, testing::Each(testing::Gt(0)));
    EXPECT_TRUE(config->QX_GetChannelCfg().bAutoOffset);

    for (int index = 0; index < Server_QX_Config::kOfferCount; ++index) {
        const ActiveFavorableCfg offer = config->QX_GetActiveFavorableCfg(index);
        // Each offer needs two pay points of its price and type, one for double its score and one
        // for favorablescore.
        for (const int amount : {offer.score * 2, offer.favorablescore}) {
            EXPECT_TRUE(std::ranges::any_of(kPayPoints,
                                            [&](const PayPoint& point) {
                                                return point.price == offer.money && point.coins == amount &&
                                                       point.kind == offer.type;
                                            }))
                << "offer " << index << " cannot be bought for " << amount;
        }
    }
}

TEST_F(Ini, AnExternalFileIsReadFromItsFolderAndFlushedBackThere) {
    const std::string folder = engine::Files::writableFolder() + "far/away";
    ASSERT_TRUE(CheckLocalDir(folder));
    ASSERT_TRUE(LocalData_QX_Helper::writeFile(folder + "/a.ini", "[A]\nkept=1\n"));
    writeContent("a.ini", "[A]\nkept=2\n");
    SetExternalPath(folder);
    AddExternalConfFile("a.ini");

    SetValueConf(0.5f, "rate", "a.ini", "B");
    ASSERT_TRUE(FlushConf("a.ini"));
    // Clearing after the flush makes the next reads come from disk. The value 1 shows that the
    // external folder won over the content file and that flushing kept the keys nobody set.
    ClearConfInfo("a.ini");
    EXPECT_EQ(GetInt("kept", "a.ini", "A"), 1);
    EXPECT_EQ(GetFloat("rate", "a.ini", "B"), 0.5f);
}

TEST_F(Ini, TheUidStaysOnceItIsMade) {
    const int uid = CGlobalUnits::getUID();
    EXPECT_GT(uid, 0);
    EXPECT_EQ(CGlobalUnits::getUID(), uid);
}
