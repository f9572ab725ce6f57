#include "store/common/OfferWidgets.h"

#include "engine/Engine.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "foundation/ui/WidgetTools.h"

using namespace engine;

namespace {

constexpr int kStatisticCustomerService = 1503;
constexpr Color kSoldOutTint = ui::kSpentTint;
constexpr Point kHopStart{570, 280};
constexpr Point kHop{0, 200};
constexpr int kHopZOrder = 10;

// The host answers when its service page closes, which changes nothing in the game.
struct CustomerServiceListener : Object {
    void QX_OnlineCustomerCallback(int, const std::string&) {}
};

}  // namespace

std::string priceText(int yuan) {
    return FileString::format(StringId::kPrice, yuan);
}

void showSoldOut(Node* card, bool soldOut) {
    card->setColor(soldOut ? kSoldOutTint : kWhite);
    ui::show(card, "Img_SoldOut", soldOut);
}

void bindCustomerService(Node* scope) {
    ui::onTap(scope, "Btn_OnlineCustomer", [] {
        JniSink::share()->OnlineCustomer(
            {make<CustomerServiceListener>(), &CustomerServiceListener::QX_OnlineCustomerCallback}, {});
        PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticCustomerService);
    });
}

void hopSkillBag(Node* layer) {
    layer->addAt(Image::create("icon_skill_bag.png"), layer->toLocal(kHopStart), kHopZOrder)
        ->runAction(act::sequence({act::moveBy(0.4f, kHop, ease::out(2)),
                                   act::moveBy(0.7f, Point{} - kHop, ease::in(2)), act::removeSelf()}));
}
