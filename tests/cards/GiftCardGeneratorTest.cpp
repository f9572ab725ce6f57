/*
 * Tests the layer that orders new gift cards and lists their codes. Requests typed into its fields
 * go to the service, and the cards are then looked up in the service's own file; replies built
 * byte by byte go straight to the socket callback, to see which of them may change the list. The
 * copy buttons are checked through the clipboard, which has to agree with the list after a row is
 * deleted.
 */
#include <cstring>

#include "FreeCoinsPageTest.h"
#include "Services/core/JsonFile.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/dialog/LoadDialog.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "lobby/giftcard/GetGiftCard_QX_Layer.h"

using namespace engine;

namespace {

// A reply as the service sends it: the count, then one field of 32 bytes for each code that is given.
std::vector<uint8_t> replyOf(int32_t count, const std::vector<std::string>& codes) {
    // The count is passed apart from the codes, so that a reply can lie about its size: a count of
    // 3 with two codes gives 4 + 2 * 32 = 68 bytes where 100 would be needed. The vector starts as
    // zeros, which pad each field.
    std::vector<uint8_t> body(sizeof count + codes.size() * protocol::kGiftCardCodeSize);
    std::memcpy(body.data(), &count, sizeof count);
    for (size_t i = 0; i < codes.size(); ++i) {
        // At most 31 characters are copied, so the last byte of a field stays zero and ends the
        // text.
        codes[i].copy(reinterpret_cast<char*>(&body[sizeof count + i * protocol::kGiftCardCodeSize]),
                      protocol::kGiftCardCodeSize - 1);
    }
    return body;
}

}  // namespace

class GiftCardGeneratorTest : public FreeCoinsPageTest {
protected:
    GiftCardGeneratorTest() : m_layer(openDialog<GetGiftCard_QX_Layer>()) { play("wait 0.5"); }

    // Fills the three fields and asks; an empty text leaves its field empty.
    void ask(const std::string& coins, const std::string& gems, const std::string& count) {
        // Typing goes into whatever the field holds, so this expects a layer whose fields are
        // still empty.
        for (const auto& [field, text] : {std::pair{"gold", coins}, {"gem", gems}, {"count", count}}) {
            if (!text.empty()) play(std::string("tap ") + field + "\ntype " + text);
        }
        play("tap btn_get");
    }

    static Json::Value storedCards() {
        return services::JsonFile::read(Files::writableFolder() + "services/cards.json");
    }

    GetGiftCard_QX_Layer* m_layer;
};

TEST_F(GiftCardGeneratorTest, TheServiceIssuesWhatIsAskedForWithinItsLimits) {
    ask("5000", "2", "3");
    play("within 3 closed LoadDialog\nshot generator.png");
    ASSERT_EQ(m_layer->codes().size(), 3u);
    EXPECT_EQ(compactJson(storedCards()[m_layer->codes()[1]]), R"({"coins":5000,"gems":2})");

    struct Request {
        const char* coins;
        const char* count;
        size_t codes;  // Listed afterwards.
        const char* message;
    };
    // The limit is 100 cards at once, and coins or gems must be given; an empty count asks for one
    // card.
    for (const Request& request : {Request{"1", "101", 3, "一次性数量不能超过100个"},
                                   {"", "5", 3, "金币钻石都不填，你是要闹哪样？"},
                                   {"1", "100", 100, ""},
                                   {"1", "", 1, ""}}) {
        SCOPED_TRACE(request.count);
        // Clears the last row's message, since the rows that succeed expect none.
        Pop_QX_Dialog::RemovePopDialog();
        m_layer->removeFromParent();
        m_layer = openDialog<GetGiftCard_QX_Layer>();
        ask(request.coins, "", request.count);
        play("within 3 closed LoadDialog");
        // A 3 in the table marks a refused request: the new layer then lists nothing.
        EXPECT_EQ(m_layer->codes().size(), request.codes == 3 ? 0 : request.codes);
        EXPECT_EQ(lastMessage(), request.message);
    }
    // The 3 of the first request, then 100 and 1; the two refused requests stored no card.
    EXPECT_EQ(storedCards().size(), 104u);
}

TEST_F(GiftCardGeneratorTest, OnlyAListOfItsShapeReplacesTheList) {
    // Opens the loading dialog first, so that each case can tell whether the reply ended the wait.
    const auto read = [this](uint16_t sub, const std::vector<uint8_t>& body) {
        LoadDialog::create();
        m_layer->OnEventTCPSocketRead({protocol::kMainLobby, sub}, body);
    };
    read(protocol::kSubGiftCardReply, replyOf(2, {"AAAA2222", "BBBB3333"}));
    EXPECT_EQ(m_layer->codes(), (std::vector<std::string>{"AAAA2222", "BBBB3333"}));
    EXPECT_FALSE(isLoading());

    // A message of another kind is not the awaited answer, so neither the list nor the wait
    // changes. The dialog is then closed by hand, to keep it out of the next cases.
    read(protocol::kSubGiftCardRequest, replyOf(1, {"CCCC4444"}));
    EXPECT_TRUE(isLoading());
    LoadDialog::removeLoadLayer();
    // Counts that the body cannot hold, and a body too short for a count.
    for (const std::vector<uint8_t>& broken :
         {replyOf(3, {"CCCC4444", "DDDD5555"}), replyOf(-1, {}), replyOf(0x7fffffff, {"CCCC4444"}), {1, 0}}) {
        read(protocol::kSubGiftCardReply, broken);
        EXPECT_EQ(lastMessage(), "连接服务器失败，请稍后再试");
        EXPECT_FALSE(isLoading());
    }
    // An empty list is a valid answer: it ends the wait but keeps the codes already shown.
    read(protocol::kSubGiftCardReply, replyOf(0, {}));
    EXPECT_FALSE(isLoading());
    EXPECT_EQ(m_layer->codes(), (std::vector<std::string>{"AAAA2222", "BBBB3333"}));
}

TEST_F(GiftCardGeneratorTest, EachRowCopiesItsOwnCodeAlsoAfterADeletion) {
    m_layer->OnEventTCPSocketRead({protocol::kMainLobby, protocol::kSubGiftCardReply},
                                  replyOf(4, {"AAAA2222", "BBBB3333", "CCCC4444", "DDDD5555"}));
    // Copying row 1 offers to delete it, and Btn_Ok does so. The rows close up, so row 2 is now
    // DDDD5555 and no longer CCCC4444.
    play(R"(
        tap Row[1]/Btn_Copy
        tap Btn_Ok
        wait 0.5
        tap Row[2]/Btn_Copy)");
    EXPECT_EQ(m_layer->codes(), (std::vector<std::string>{"AAAA2222", "CCCC4444", "DDDD5555"}));
    EXPECT_EQ(JniSink::paste(), "DDDD5555");
    EXPECT_EQ(lastMessage(), "成功复制[DDDD5555],是否要删除该记录？");

    // The first row is the others' pattern, so it is never offered for deletion.
    play("tap Btn_Cancel\nwait 0.5\ntap Row[0]/Btn_Copy");
    EXPECT_EQ(JniSink::paste(), "AAAA2222");
    EXPECT_EQ(lastMessage(), "成功复制");
    play("tap Btn_AllCopy");
    EXPECT_EQ(JniSink::paste(), "AAAA2222\nCCCC4444\nDDDD5555\n");
}
