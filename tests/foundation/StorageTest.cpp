/*
 * Checks what the game keeps between runs: settings records, plain files, unlock tables, daily
 * shares and the purchase ledger. Tests write through the helpers, move the clock on or damage the
 * settings file on disk, then reload and read back through the same helpers.
 */
#include "engine/storage/Files.h"
#include "engine/storage/SaveTogether.h"
#include "engine/storage/UserDefaults.h"
#include "foundation/share/Share_QX_Helper.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/storage/Base64.h"
#include "foundation/storage/LocalData_QX_Helper.h"
#include "foundation/storage/RecordScan.h"
#include "foundation/time/Date_QX_Helper.h"
#include "support/EngineTest.h"

using engine::UserDefaults;
using LocalData = LocalData_QX_Helper;
using Storage = EngineTest;

TEST_F(Storage, RecordsAreBase64UnderTheirKeysAndSurviveARestart) {
    LocalData::SaveUserScore("10|2");
    LocalData::setOrder("A7", "x");
    LocalData::setInstallTime();
    skip(60);
    // A minute later the install time is set again, but the first value must stay.
    LocalData::setInstallTime();

    // Reloading drops what is in memory, so the checks below see what reached the file.
    UserDefaults::reload();
    EXPECT_EQ(UserDefaults::getString("__DATA_SIGN_USERSCORESTATUS__"), "MTB8Mg==");
    EXPECT_EQ(UserDefaults::getString("__DATA_SIGN_ORDERNUMA7__"), "eA==");
    EXPECT_EQ(LocalData::GetUserScore(), "10|2");
    EXPECT_EQ(LocalData::getOrder("A8"), "");
    EXPECT_EQ(LocalData::getInstallTime(), localTime("2027-03-01 10:00:00"));
}

TEST_F(Storage, OnlyAWholeSetUpRecordChangesTheSwitches) {
    SetUpSwitches switches;
    // This record has too few fields, so none of its zeros may be applied.
    LocalData::setObject("__DATA_SIGN_SETUP__", "0|0");
    LocalData::getSetUp(switches);
    EXPECT_EQ(switches, SetUpSwitches{});

    LocalData::setSetUp({.effects = false});
    LocalData::getSetUp(switches);
    EXPECT_EQ(switches, SetUpSwitches{.effects = false});
}

TEST_F(Storage, FilesOfAnyLengthAreReplacedOrAppendedTo) {
    const std::string large(70'000, 'x');
    LocalData::writeFileByName("a.dat", large);
    LocalData::writeFileByName("a.dat", "y", false);
    EXPECT_EQ(LocalData::readFileByName("a.dat"), large + "y");
    LocalData::writeFileByName("a.dat", "");
    // An empty file reads like one that does not exist.
    EXPECT_EQ(LocalData::readFileByName("a.dat"), std::nullopt);
}

TEST_F(Storage, TheUnlockTablesEndAtTheirFirstZero) {
    writeContent("LockInfo.ini",
                 "[CANNON]\nlock0=1\nlock1=5,2,3,4\nlock2=0\nlock3=9\n[SCENE]\ntoll2=1,5,50\ntoll4=1,1,1\n");
    LocalData::loadLockInfo();
    // Loading twice must replace the tables and not double them. The zero at lock2 ends the
    // cannons, so lock3 is never read and two remain.
    LocalData::loadLockInfo();

    ASSERT_EQ(g_GlobalUnits.m_unlockCannons.size(), 2u);
    // After cannon 1 comes the entry that begins with 5, whose fourth number is the price of 4.
    // Nothing follows 5, the last one.
    EXPECT_EQ(g_GlobalUnits.getNextLockCannon(1)->coinPrice, 4);
    EXPECT_EQ(g_GlobalUnits.getNextLockCannon(5), nullptr);
    EXPECT_EQ(g_GlobalUnits.getNextLockCannon(9), nullptr);
    ASSERT_EQ(g_GlobalUnits.m_lockScenes.size(), 2u);
    EXPECT_EQ(g_GlobalUnits.getTollChest(2)->maxCannon, 50);
    EXPECT_EQ(g_GlobalUnits.getTollChest(0), nullptr);
}

TEST_F(Storage, SharesAreCountedByKindAndDay) {
    Share_QX_Helper().saveShareInfo(3);
    Share_QX_Helper().saveShareInfo(2);
    Share_QX_Helper().saveShareInfo(3);
    // Each call uses a new helper, so the counts come from the saved record and not from the
    // object.
    EXPECT_EQ(Share_QX_Helper().getShareCount(3), 2);
    EXPECT_EQ(Share_QX_Helper().getShareCount(2), 1);

    // Two uses of three fields each. A day later the one marked 0 still counts despite its old
    // time, while the one marked 1 counts only on its day.
    LocalData::setUseCard(joinRecord("old", 0, 5, "today", 1, Date_QX_Helper::GetSystemSecond()));
    EXPECT_EQ(Share_QX_Helper().GetUseCount(1), 1);

    skip(Date_QX_Helper::kSecondsPerDay);
    Share_QX_Helper().saveShareInfo(3);
    EXPECT_EQ(Share_QX_Helper().getShareCount(3), 1);
    EXPECT_EQ(Share_QX_Helper().getShareCount(2), 0);
    EXPECT_EQ(Share_QX_Helper().GetUseCount(0), 1);
    EXPECT_EQ(Share_QX_Helper().GetUseCount(1), 0);
}

// The day's shares carry a check: a flipped key or a changed record reads the settings file's previous generation,
// which a share's claim keeps alike, so that the share is never due again.
TEST_F(Storage, ADamagedShareRecordReadsThePreviousGeneration) {
    Share_QX_Helper().saveShareInfo(3);
    {
        // The claim's scope ends before the file is read. Both generations then hold two shares,
        // so falling back still gives 2 and not 1.
        const engine::SaveTogether claim(true);
        Share_QX_Helper().saveShareInfo(3);
    }
    const std::string path = engine::Files::writableFolder() + "UserDefaults.json";
    const std::string good = engine::Files::readPath(path).value();
    const std::string key = "\"__DATA_SIGN_SHARE_INFO__\":\"";
    const size_t value = good.find(key) + key.size();
    ASSERT_NE(good.find(key), std::string::npos);
    std::string flippedKey = good, otherDay = good;
    // Four characters before the value is the last underscore of the key, after which come a
    // quote, a colon and a quote. Flipping its lowest bit makes the key unknown.
    flippedKey[value - 4] ^= 0x01;
    // This record is well formed and properly encoded but for another day, so only the check can
    // show that it was changed.
    otherDay.replace(value, good.find('"', value) - value, SaveData(joinRecord(2, 3, 86400) + "|"));
    for (const std::string& damaged : {flippedKey, otherDay}) {
        ASSERT_TRUE(engine::Files::writePath(path, damaged));
        UserDefaults::reload();
        EXPECT_EQ(Share_QX_Helper().getShareCount(3), 2);
        // The good file is put back so that the next damage is tried from the same state.
        ASSERT_TRUE(engine::Files::writePath(path, good));
        UserDefaults::reload();
    }
}

// The review's reward is paid once a version: a flipped key of the version's flag leaves it in the checked list of
// the versions paid, and a damaged list reads the previous generation.
TEST_F(Storage, ADamagedReviewMarkKeepsTheVersionPaid) {
    {
        const engine::SaveTogether claim(true);
        LocalData::saveIOSReview("1.0.0");
    }
    const std::string path = engine::Files::writableFolder() + "UserDefaults.json";
    const std::string good = engine::Files::readPath(path).value();
    std::string flippedFlag = good, flippedList = good;
    // The fifth character after the opening quote is the last 0, which becomes 1: the flag now
    // reads "1.0.1" and the list alone knows that 1.0.0 was paid.
    flippedFlag[flippedFlag.find("\"1.0.0\"") + 5] ^= 0x01;
    const size_t list = flippedList.find("__DATA_SIGN_REVIEWED__\":\"");
    ASSERT_NE(list, std::string::npos);
    // The name and the punctuation after it take 25 characters, so this flips a bit in the second
    // character of the list's value.
    flippedList[list + 26] ^= 0x01;
    for (const std::string& damaged : {flippedFlag, flippedList}) {
        ASSERT_TRUE(engine::Files::writePath(path, damaged));
        UserDefaults::reload();
        EXPECT_TRUE(LocalData::getIOSReview("1.0.0"));
        // Damage must not make a version that was never paid look paid.
        EXPECT_FALSE(LocalData::getIOSReview("2.0.0"));
        ASSERT_TRUE(engine::Files::writePath(path, good));
        UserDefaults::reload();
    }
}

TEST_F(Storage, TheLedgerGivesBackItsWholeRecords) {
    // A zero byte and a line break inside a record show that neither may be taken for its end.
    const std::vector<LocalData::BuyRecord> records{{'a', '\0', '\n'}, {'b'}};
    for (const auto& record : records) LocalData::writeBuyRecord(record);
    // The tail stands for a write that was interrupted: it is left out, and the whole records
    // before it are still returned in order.
    LocalData::writeFileByName("PayRecord.dat", "cut off", false);
    EXPECT_EQ(LocalData::readFileBuyRecord(), records);
}
