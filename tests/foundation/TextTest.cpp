/*
 * Checks the text helpers by comparing their results with fixed expected values: digests,
 * conversion from GBK to UTF-8, formatting, trimming, splitting and hexadecimal. The string table
 * tests go one step further, writing a content file and then reading it back through FileString,
 * which has to pick up each new version without a reload call.
 */
#include <gmock/gmock.h>

#include "foundation/text/FileString.h"
#include "foundation/text/GbkToUtf8.h"
#include "foundation/text/Md5.h"
#include "foundation/text/TextUtils.h"
#include "support/EngineTest.h"

using testing::ElementsAre;

TEST(Md5, GivesThePublishedDigests) {
    EXPECT_EQ(md5_str(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(md5_str("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // 62 bytes: the length no longer fits the first block.
    EXPECT_EQ(md5_str("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
              "D174AB98D277D9F5A5611C2C9F419D9F");
}

TEST(Converter, TakesGbkAndUtf8) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain 100%", "plain 100%"},
        {"捕鱼", "捕鱼"},
        {"\xB2\xB6\xD3\xE3!", "捕鱼!"},
        {"\xB2\x36", "捕"},  // The second byte's top bit is ignored.
        {"\xA1\xAC", "\u2225"},
        {"\xB2\xB6\xD3", "捕"},            // A lone lead byte is dropped.
        {"\x81\x40", "\u0081@"},           // Outside GB2312: two Latin-1 characters.
        {"\xAA\xA1\xB2\xB6", "\uFFFD捕"},  // An empty cell does not end the text.
        {"\xF8\xA1\xB2\x20!", "\uFFFD\uFFFD!"},
    };
    for (const auto& [text, converted] : cases) EXPECT_EQ(GbkToUtf8::ConvertGBKToUtf8(text), converted);
}

TEST(Formatter, FillsPlaceholdersLikePrintf) {
    // The uint8_t has to print as the number 7, not as the character with that code, and 1 << 40
    // would be lost in 32 bits.
    EXPECT_EQ(formatText("%s has %lld, %d%%", std::string("海"), int64_t{1} << 40, uint8_t{7}),
              "海 has 1099511627776, 7%");
    EXPECT_EQ(formatText("%02d:%-3d|%.1f|%X|%4s|%.2s", 5, 1, 2.26f, 255, "a", "abc"), "05:1  |2.3|FF|   a|ab");
}

TEST(Formatter, SurvivesPatternsThatDoNotFitTheArguments) {
    EXPECT_EQ(formatText("%s and %s", 12), "12 and %s");
    // The argument's type wins over the conversion letter: %d prints the string and 1.5 as they
    // are, while %.1f turns the integer 2 into 2.0.
    EXPECT_EQ(formatText("%d %d %.1f", "text", 1.5, 2), "text 1.5 2.0");
    // Patterns the formatter does not take are copied through unchanged and use up no argument.
    EXPECT_EQ(formatText("%n%*d%1$s%999999d 50% done %", 1), "%n%*d%1$s%999999d 50% done %");
    EXPECT_EQ(formatText("none", 1, 2), "none");
}

TEST(TextUtils, TrimSplitAndHexadecimal) {
    EXPECT_EQ(DeleteSpaceString("   "), "");
    EXPECT_EQ(DeleteSpaceString(" \ta "), "\ta");
    EXPECT_THAT(splitText("|a||b c|", "|"), ElementsAre("a", "b c"));
    // \xE9 announces a three-byte character that is cut short, so it comes back as a piece of its
    // own.
    EXPECT_THAT(splitUtf8("a鱼\xE9"), ElementsAre("a", "鱼", "\xE9"));
    EXPECT_EQ(HexStringToCharArray("4a4B"), "JK");
    for (const char* bad : {"4", "4g", "-1"}) EXPECT_EQ(HexStringToCharArray(bad), std::nullopt) << bad;
}

using StringTable = EngineTest;

TEST_F(StringTable, ADownloadedTableTakesEffectAtOnce) {
    // The table starts with a UTF-8 byte order mark yet holds GBK text, and entry 2 is an array,
    // which reads as an empty string.
    writeContent("QX_string.json", "\xEF\xBB\xBF{\"1\": \"\xB2\xB6\xD3\xE3 %d\", \"2\": [3]}");
    EXPECT_EQ(FileString::format(1, 7), "捕鱼 7");
    EXPECT_EQ(FileString::getStringByID(2), "");

    writeContent("QX_string.json", "[");
    EXPECT_EQ(FileString::getStringByID(1), "");
    EXPECT_EQ(takeContentFaults().size(), 3u);
}

TEST_F(StringTable, TheNoticeFileFollowsTheChannel) {
    writeContent("QX_Channel.json", R"({"channel": 704})");
    EXPECT_EQ(FileString::getNoticeString(), "NoticeString704.txt");
    writeContent("QX_Channel.json", R"({"channel": "x"})");
    EXPECT_EQ(FileString::getNoticeString(), "NoticeString.txt");
}
