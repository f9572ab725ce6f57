/*
 * Sends the amounts typed in as one request over the lobby socket and turns the reply into rows of
 * codes. The layer registers with the socket on entering and leaves it on exit; in between,
 * replies arrive in OnEventTCPSocketRead, where readCodes checks them before showCodes fills the
 * list. Row 0 is both the first code and the pattern that the other rows are cloned from, so no
 * method may remove it. Copying reads the codes back from the rows, which are the only place that
 * keeps them.
 */
#include "lobby/giftcard/GetGiftCard_QX_Layer.h"

#include <cstdio>
#include <cstring>
#include <optional>

#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextField.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/dialog/LoadDialog.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/net/LobbySocket_QX_Sink.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"

using namespace engine;

namespace {

constexpr float kAllCopyOffset = 150;
constexpr char kCodeSeparator = '\n';
// The request has no answer while the service cannot be reached.
constexpr int kWaitSeconds = 10;

// A signed number as the operator typed it; 0 when there is none.
int64_t atoll(const std::string& text) {
    // Reading stops at the first character that does not fit: "12abc" gives 12, while "abc" and an
    // empty field give 0.
    long long number = 0;
    return std::sscanf(text.c_str(), "%lld", &number) == 1 ? number : 0;
}

// The codes of a reply: a 32-bit count, then that many fields of text. Nothing when it is not of that shape.
std::optional<std::vector<std::string>> readCodes(std::span<const uint8_t> body) {
    int32_t count = 0;
    if (body.size() < sizeof count) return std::nullopt;
    // Copied out byte by byte, because the body need not be aligned for a 32-bit number.
    std::memcpy(&count, body.data(), sizeof count);
    const std::span<const uint8_t> fields = body.subspan(sizeof count);
    // Dividing the size avoids a product that could overflow. A count of 3 needs room for three
    // whole fields; bytes beyond them are ignored.
    if (count < 0 || fields.size() / protocol::kGiftCardCodeSize < static_cast<size_t>(count)) return std::nullopt;

    std::vector<std::string> codes;
    for (int32_t i = 0; i < count; ++i) {
        const auto* field = reinterpret_cast<const char*>(fields.data() + i * protocol::kGiftCardCodeSize);
        // A code that fills its field has no terminating zero, so the length is capped at the
        // field's size.
        codes.emplace_back(field, strnlen(field, protocol::kGiftCardCodeSize));
    }
    return codes;
}

std::string codeOfRow(const Widget* row) {
    return row->get<Label>("Code")->text();
}

}  // namespace

void GetGiftCard_QX_Layer::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_GetGiftCardLayer.json")) return;

    auto* get = widget<Button>("btn_get");
    auto* allCopy = get->cloneAs<Button>();
    // The clone needs its own name before onTap looks it up, or the two buttons could not be told
    // apart.
    allCopy->setName("Btn_AllCopy");
    allCopy->setText("全部复制");
    allCopy->setIcon("icon_copy.png");
    // The new button stands to the left: with btn_get at x = 400 it goes to x = 250.
    get->parent()->addAt(allCopy, get->position() - Point{kAllCopyOffset, 0});
    onTap("Btn_Close", [this] { destroy(); });
    onTap("btn_get", [this] { requestCards(); });
    onTap("Btn_AllCopy", [this] { copyAll(); });

    // The pattern of the rows shows once it holds a code.
    widget<ListView>("ListView")->item(0)->setShown(false);
    LobbySocket_QX_Sink::share()->addRcvLayer(this);
    QX_display(true);
}

void GetGiftCard_QX_Layer::onExit() {
    DialogBase::onExit();
    // Undoes the registration made in onEnter, so that the socket does not call a layer that has
    // left.
    LobbySocket_QX_Sink::share()->removeRcvLayer(this);
}

void GetGiftCard_QX_Layer::requestCards() {
    const int64_t count = atoll(widget<TextField>("count")->text());
    // An empty count means one card. Coins or gems may be left empty, but not both.
    const protocol::GiftCardRequest request{.coins = atoll(widget<TextField>("gold")->text()),
                                            .gems = atoll(widget<TextField>("gem")->text()),
                                            .count = count == 0 ? 1 : static_cast<int32_t>(count)};
    // The limit is tested on the 64-bit number and not on the narrowed one in the request:
    // 4294967297 would shrink to 1 there, but is refused here.
    if (count > protocol::kMostGiftCardsAtOnce) {
        Pop_QX_Dialog::QX_createSimpleMsg("一次性数量不能超过100个");
    } else if (request.coins == 0 && request.gems == 0) {
        Pop_QX_Dialog::QX_createSimpleMsg("金币钻石都不填，你是要闹哪样？");
    } else if (!LobbySocket_QX_Sink::share()->SendMobileData(this, protocol::kSubGiftCardRequest, &request,
                                                             sizeof request)) {
        Pop_QX_Dialog::QX_createSimpleMsg(FileString::getStringByID(StringId::kServiceFailed));
    } else {
        // The wait is shown only once the request is out. The reply takes it down, or else it ends
        // after kWaitSeconds.
        LoadDialog::create(FileString::getStringByID(StringId::kPleaseWait), kWaitSeconds);
    }
}

bool GetGiftCard_QX_Layer::OnEventTCPSocketRead(CMD_Command command, std::span<const uint8_t> body) {
    if (command.wSubCmdID != protocol::kSubGiftCardReply) return true;
    const std::optional<std::vector<std::string>> codes = readCodes(body);
    // A malformed reply is reported, while a valid one without codes leaves the list as it was.
    // Both end the wait.
    if (!codes) {
        Pop_QX_Dialog::QX_createSimpleMsg(FileString::getStringByID(StringId::kServiceFailed));
    } else if (!codes->empty()) {
        showCodes(*codes);
    }
    LoadDialog::removeLoadLayer();
    return true;
}

void GetGiftCard_QX_Layer::showCodes(const std::vector<std::string>& codes) {
    // Rows from an earlier batch are removed from the end until the pattern is left, so the
    // indices still to be removed stay valid.
    auto* list = widget<ListView>("ListView");
    while (list->itemCount() > 1) list->removeItem(list->itemCount() - 1);
    Widget* templateRow = list->item(0);
    for (size_t i = 0; i < codes.size(); ++i) {
        // Code 0 goes into the pattern itself and the others into clones of it, so three codes add
        // two rows.
        Widget* row = i == 0 ? templateRow : templateRow->clone();
        ui::setText(row, "Code", codes[i]);
        row->setShown(true);
        // The tag is the code's index. copyRow relies on 0 marking the pattern; tags are not
        // renumbered when a row is deleted.
        row->get("Btn_Copy")->setTag(static_cast<int>(i));
        // The row is held weakly because it can be removed from the list, by a deletion or a new
        // batch.
        ui::onTap(row, "Btn_Copy", [this, row = WeakRef<Widget>(row)] {
            if (row) copyRow(row);
        });
        if (i > 0) list->addItem(row);
    }
}

void GetGiftCard_QX_Layer::copyRow(Widget* row) {
    const std::string code = codeOfRow(row);
    JniSink::CopyText(code);
    // Remembered for deleteItem, which runs later, when the question below is answered.
    m_copiedRow = row;
    // The first row is the pattern of the others, so it stays.
    if (row->get("Btn_Copy")->tag() == 0) {
        Pop_QX_Dialog::QX_createSimpleMsg("成功复制");
        return;
    }
    Pop_QX_Dialog::createOkAndCancel(this, formatText("成功复制[%s],是否要删除该记录？", code),
                                     [this] { deleteItem(); });
}

void GetGiftCard_QX_Layer::copyAll() {
    std::string text;
    // Each code is followed by the separator, the last one too: A and B give "A\nB\n".
    for (const std::string& code : codes()) text += code + kCodeSeparator;
    JniSink::CopyText(text);
    Pop_QX_Dialog::QX_createSimpleMsg("成功复制");
}

void GetGiftCard_QX_Layer::deleteItem() {
    auto* list = widget<ListView>("ListView");
    const std::vector<Widget*> rows = list->items();
    const auto row = std::ranges::find(rows, m_copiedRow.get());
    // The list may have changed while the question was open, so the row is searched for again. A
    // row that is gone, or the pattern at the top, removes nothing, and the question closes all
    // the same.
    if (m_copiedRow && row != rows.begin() && row != rows.end()) list->removeItem(row - rows.begin());
    m_copiedRow = nullptr;
    Pop_QX_Dialog::RemovePopDialog();
}

std::vector<std::string> GetGiftCard_QX_Layer::codes() const {
    std::vector<std::string> codes;
    for (const Widget* row : widget<ListView>("ListView")->items()) {
        const std::string code = codeOfRow(row);
        // Rows without text are left out, so the result can be shorter than the list.
        if (!code.empty()) codes.push_back(code);
    }
    return codes;
}
