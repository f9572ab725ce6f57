// Downloads and saves can hold anything. These tests do their best work in a sanitizer build.
#include <random>

#include "foundation/config/IniCache.h"
#include "foundation/config/ReadIni_QX_Helper.h"
#include "foundation/storage/Base64.h"
#include "foundation/text/Format.h"
#include "foundation/text/GbkToUtf8.h"
#include "support/EngineTest.h"

namespace {

// Enough rounds to meet odd mixtures, few enough to run with every build of the tests.
constexpr int kRounds = 2000;

class RandomBytes : public EngineTest {
protected:
    // Any bytes, mixed with pieces of the syntax so that they reach beyond a reader's first test.
    std::string noise(const std::vector<std::string>& syntax = {"a"}) {
        std::string text;
        // Joins 1 to 60 pieces, about a third of them single random bytes, so the text is never
        // empty.
        for (unsigned count = 1 + m_random() % 60; count > 0; --count) {
            text += m_random() % 3 == 0 ? std::string(1, static_cast<char>(m_random()))
                                        : syntax[m_random() % syntax.size()];
        }
        return text;
    }

private:
    // A fixed seed gives every run the same input, so a failure can be repeated.
    std::mt19937 m_random{1};
};

TEST_F(RandomBytes, BothIniReadersAnswerWithPiecesOfTheFile) {
    int found = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::string text =
            noise({"[A]\n", "\nkey=", "[", "]", "=", ",", "\r", " ", "#", "-", "99999999999", std::string(2000, 'x')});
        writeContent("noise.ini", text);
        // The file keeps its name while its text changes each round, so what was remembered of it
        // must be dropped before GetStr reads it.
        ClearConfInfo("noise.ini");
        const ReadIni_QX_Helper ini("noise.ini");
        for (const std::string& value : {ini.GetValueStr("key", "A"), GetStr("key", "noise.ini", "A")}) {
            // An empty answer passes this check too, which is why the non-empty ones are counted
            // and more than 200 of the 4000 are demanded.
            ASSERT_NE(text.find(value), std::string::npos);
            ASSERT_EQ(value.find('\n'), std::string::npos);
            found += !value.empty();
        }
        // The results do not matter here; reading broken lists and oversized numbers only has to
        // end well.
        ini.readList<2>("key", "A");
        GetFloat("key", "noise.ini", "A");
    }
    EXPECT_GT(found, kRounds / 10);
}

TEST_F(RandomBytes, ConvertingTwiceChangesNothingMore) {
    for (int round = 0; round < kRounds; ++round) {
        // The pieces mix lone GBK lead bytes with a whole UTF-8 character. The first result must
        // be recognised as converted, or a second pass would garble it.
        const std::string converted = GbkToUtf8::ConvertGBKToUtf8(noise({"a", "\xB2", "\xF7", "\xFE", "鱼"}));
        ASSERT_EQ(GbkToUtf8::ConvertGBKToUtf8(converted), converted);
    }
}

TEST_F(RandomBytes, NoPatternMakesTheFormatterRunAway) {
    for (int round = 0; round < kRounds; ++round) {
        const std::string pattern = noise({"%", "%", "s", "d", "n", "f", "ll", "9", ".", "-", "*"});
        // The arguments often do not suit the pattern, and runs of 9 ask for enormous widths, so
        // the output may exceed the pattern by less than 400 characters.
        ASSERT_LT(formatText(pattern, 1, "text", 2.5).size(), pattern.size() + 400);
    }
}

TEST_F(RandomBytes, Base64GivesBackWhatItWasGiven) {
    for (int round = 0; round < kRounds; ++round) {
        // Pieces are one byte each here, so lengths run from 1 to 60 and meet each form of Base64
        // padding, with zero bytes among them.
        const std::string bytes = noise();
        ASSERT_EQ(ParseData(SaveData(bytes)), bytes);
    }
}

}  // namespace
