/*
 * Pages through the new-player gifts, with m_index as the page and NewGiftPayHelper telling what
 * can still be bought. Opening the dialog and "PayAddScore" both lead to showFirstOnSale, which
 * closes it when nothing is left; the arrows lead to turnPage. Either way UpdateUIInfo redraws the
 * page from m_index.
 */
#include "store/offers/NewGiftPayDialog.h"

#include "foundation/text/Format.h"
#include "lobby/prize/PrizeDisplay.h"
#include "model/offers/NewGiftPayHelper.h"
#include "store/common/OfferWidgets.h"

namespace {

constexpr int kTenThousand = 10'000;

}  // namespace

void NewGiftPayDialog::onEnter() {
    DialogBase::onEnter();
    if (NewGiftPayHelper::share()->getNewGiftCount() == 0) return removeFromParent();
    if (!QX_setJsonFile("NewGiftPayDialog.json")) return;
    onTap("Btn_Close", [this] { destroy(); });
    onTap("Btn_Left", [this] { turnPage(-1); });
    onTap("Btn_Right", [this] { turnPage(1); });
    onTap("Btn_Buy", [this] {
        const NewGiftInfo gift = NewGiftPayHelper::getNewGiftInfo(m_index);
        // m_index is read at the tap, so the page on screen is what is bought. The goods kinds of
        // the gifts must be consecutive and in page order, as the kind is the first one plus the
        // index.
        QX_pay_unify(GoodsKind::NewGifts.first + m_index, gift.price, gift.coins, PayMethod::Default, PayType::NewGift);
    });
    observe("PayAddScore", &NewGiftPayDialog::showFirstOnSale);
    showFirstOnSale();
    QX_display(true);
}

void NewGiftPayDialog::showFirstOnSale() {
    if (NewGiftPayHelper::share()->getNewGiftCount() == 0) return destroy();
    m_index = NewGiftPayHelper::share()->getFisrstNewGift();
    UpdateUIInfo();
}

void NewGiftPayDialog::turnPage(int step) {
    constexpr int kCount = NewGiftPayHelper::kGiftCount;
    for (int tried = 0; tried < kCount; ++tried) {
        // Adding kCount keeps a step back from page 0 from going negative: with five gifts, (0 - 1
        // + 5) % 5 is 4. If no gift can be bought, kCount steps end on the page they began from.
        m_index = (m_index + step + kCount) % kCount;
        if (NewGiftPayHelper::share()->getCanBuyNewGift(m_index)) break;
    }
    UpdateUIInfo();
}

void NewGiftPayDialog::UpdateUIInfo() {
    const bool several = NewGiftPayHelper::share()->getNewGiftCount() > 1;
    for (const char* arrow : {"Btn_Left", "Btn_Right"}) widget(arrow)->setAvailable(several);

    const NewGiftInfo gift = NewGiftPayHelper::getNewGiftInfo(m_index);
    setText("AtlasLabel_Money", priceText(gift.price));
    // Counted in units of ten thousand with any remainder dropped, so 180000 coins would read 18.
    setText("AtlasLabel_Score", gift.coins / kTenThousand);
    for (size_t i = 0; i < gift.propTypes.size(); ++i) {
        const SeaPrizeInfo prize{PropTypeToPrizeType(gift.propTypes[i]), gift.propCounts[i]};
        setImage(formatText("Incon_%d", i), prizePicture(prize.type));
        setText(formatText("Name_%d", i), prizeCaption(prize));
    }
}
