/*
 * Sells the relighting or redrawing of one cell, and picks the picture that stands for a cell here
 * and on the page. Each button starts a payment for its own kind of goods; on success
 * QX_paySuccess changes the card, redraws this dialog and tells the page through m_onChange. The
 * dialog stays open, so a missed cell that was just lit then offers a redraw.
 */
#include "activity/line/Activity_QX_LineFresh.h"

#include "activity/line/Activity_QX_LineHelper.h"
#include "activity/page/ActivityPage.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/text/Format.h"
#include "server/prizes/GoodsKind.h"

namespace {

using Card = Activity_QX_LineHelper;

constexpr int kLightPrice = 6;
constexpr int kLightCoins = 66000;
constexpr int kRedrawPrice = 12;
constexpr int kRedrawCoins = 121200;
constexpr int kRelightEntrance = 11;
constexpr int kDrawEntrance = 12;

// The numbers of the pictures "ActivityLine%d.png".
constexpr int kLockedPicture = 2;
constexpr int kOpenPicture = 3;
constexpr int kBlankPicture = 4;
constexpr int kLitPictureBase = 10;
constexpr int kCollectedPictureBase = 39;

constexpr float kPairedOfferShift = 130;

// Status is tested before symbol, since only a lit or collected cell shows one. Symbol 7 is
// picture 17 while lit and 46 once collected.
int pictureNumber(int status, int symbol) {
    if (status == kCellLocked) return kLockedPicture;
    if (status == kCellOpen) return kOpenPicture;
    if (status == kCellMissed || symbol == kBlankSymbol) return kBlankPicture;
    return symbol + (status == kCellCollected ? kCollectedPictureBase : kLitPictureBase);
}

}  // namespace

std::string Activity_QX_LineFresh::pictureOf(int cell) {
    const Card* card = Card::share();
    return formatText("ActivityLine%d.png",
                      pictureNumber(card->GetActivity_QX_LineStatus(cell), card->GetActivity_QX_LineReasult(cell)));
}

void Activity_QX_LineFresh::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_ActivityLineFresh.json")) return;
    onTap("Btn_Close", [this] { destroy(); });
    onTap("Btn_Light", [this] {
        QX_pay_unify(GoodsKind::LineCellLight, kLightPrice, kLightCoins, PayMethod::Default, PayType::LineCard);
    });
    onTap("Btn_Fresh", [this] {
        QX_pay_unify(GoodsKind::LineCellRedraw, kRedrawPrice, kRedrawCoins, PayMethod::Default, PayType::LineCard);
    });
    QX_UpdateInfo();
    QX_display(true);
}

// A missed cell offers only Btn_Light and a lit one only Btn_Fresh, each in the middle. A
// collected cell offers both, moved 130 to either side.
void Activity_QX_LineFresh::QX_UpdateInfo() {
    const int status = Card::share()->GetActivity_QX_LineStatus(m_cell);
    const float middle = root()->size().width / 2;
    const float shift = status == kCellCollected ? kPairedOfferShift : 0;
    setImage("ImgValue", pictureOf(m_cell));
    show("Btn_Light", status != kCellLit);
    show("Btn_Fresh", status != kCellMissed);
    widget("Btn_Light")->setPositionX(middle - shift);
    widget("Btn_Fresh")->setPositionX(middle + shift);
}

void Activity_QX_LineFresh::QX_paySuccess(const std::string&) {
    Card* card = Card::share();
    // Lighting keeps a symbol that was already drawn, as on a collected cell. A missed cell is
    // still blank, so lighting it has to draw one too.
    const bool keepsSymbol =
        m_lPayKind == GoodsKind::LineCellLight && card->GetActivity_QX_LineReasult(m_cell) != kBlankSymbol;
    card->SetTheCard(m_cell, !keepsSymbol);
    PanStatistics_QX_Helper::share()->setSub2ID(keepsSymbol ? kRelightEntrance : kDrawEntrance);
    // Comes after SetTheCard, because this redraw and the page's both read the card.
    QX_UpdateInfo();
    m_onChange();
    Pop_QX_Dialog::QX_createSimpleMsg("点亮成功");
    ActivityPage::updateHints();
}
