/*
 * Fills a grid with one cell per listed prop, and a panel with the texts of the chosen one.
 * QX_UpdateScollView rebuilds the cells and then calls UpdateUseProp_QX_Layer, which writes the
 * panel and marks the chosen cell; a tap on a cell takes the second step alone. m_iPropType
 * carries the choice through a rebuild and indexes kProps, so that table has to follow the order
 * of PropType. A reply that a prop was used closes the bag.
 */
#include "lobby/bag/UseProp_QX_Layer.h"

#include "engine/Engine.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/dialog/AutoFireHold.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "lobby/prize/PrizeDisplay.h"
#include "lobby/scene/Socket_QX_Sink.h"
#include "model/common/Tables.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/inventory/SkillPropHelper.h"
#include "server/protocol/LobbyRecords.h"
#include "store/shop/Store_QX_Dialog.h"

using namespace engine;

namespace {

struct PropText {
    std::string_view name;
    std::string_view description;
    std::string_view source;
    bool inStore = false;
};

constexpr std::string_view kSkillSource = "每日签到或道具商城内购买技能礼包可获得。";
constexpr std::string_view kTorpedoSource = "在探宝或道具商城内购买鱼雷礼包获得。";
constexpr std::string_view kDrillSource = "直接在探宝中购买获得。";
constexpr std::string_view kSubmarineSource = "每日签到、活动-充值返礼或道具商城内购买潜艇礼包获得。";
constexpr std::string_view kTicketSource = "在游戏中捕获50倍以上鱼概率性获得。";

// By PropType.
constexpr std::array<PropText, Prop_RScore + 1> kProps{{
    {"冰封", "冻结住屏幕中所有的鱼,使其无法移动", kSkillSource, true},
    {"追踪", "锁定大鱼,子弹转弯设计,认准目标,就要死缠到底", kSkillSource, true},
    {"禁炮", "在10秒内,禁止其他玩家的炮发射子弹", "首次成为VIP,点击特权中的VIP礼包可获得。"},
    {"暴走", "指定时间内，同时发三发子弹", kSkillSource, true},
    {"生锈鱼雷", "经典捕鱼中使用，最高可以获得5万金币，最高可获得200话券。",
     "在活动-天天充值、探宝或道具商城内购买鱼雷礼包获得。", true},
    {"黄铜鱼雷", "经典捕鱼中使用，最高可以获得10万金币，最高可获得500话券。", kTorpedoSource, true},
    {"白银鱼雷", "经典捕鱼中使用，最高可以获得50万金币，最高可获得800话券。", kTorpedoSource, true},
    {"黄金鱼雷", "经典捕鱼中使用，最高可以获得100万金币，最高可获得1000话券。", kTorpedoSource, true},
    {"青铜钻头", "探宝游戏中会使用到，体力上限10，小概率能获得高级鱼雷。", kDrillSource},
    {"白银钻头", "探宝游戏中会使用到，体力上限20，一般概率能获得高级鱼雷。",
     "每日签到、勋章每日礼包5、活动-天天充值或直接在探宝中购买获得。"},
    {"黄金钻头", "探宝游戏中会使用到，体力上限40，较大概率能获得高级鱼雷。",
     "勋章每日礼包6、活动-天天充值或直接在探宝中购买获得。"},
    {"钻石钻头", "探宝游戏中会使用到，体力上限80，大概率能获得高级鱼雷。", kDrillSource},
    {"初级潜艇", "经典捕鱼中使用，使用道具后，击杀所有鱼的金币总和再翻20倍。最高可获得200话券。", kSubmarineSource,
     true},
    {"中级潜艇", "经典捕鱼中使用，使用道具后，击杀所有鱼的金币总和再翻200倍。最高可获得500话券。", kSubmarineSource,
     true},
    {"高级潜艇", "经典捕鱼中使用，使用道具后，击杀所有鱼的金币总和再翻2000倍。最高可获得1000话券。",
     "道具商城内购买潜艇礼包获得。", true},
    {"奖券", "用于大转盘抽奖。", kTicketSource},
    {"夺宝券", "用于活动-夺宝话券。", kTicketSource},
    {"话费券", "可在兑换商城兑换奖品。", "在经典捕鱼中捕获话费鱼获得，话费券越多兑换的奖励越丰富！"},
}};

constexpr int kColumns = 5;
constexpr Size kCellPitch{110, 108};

// Prop_RScore has the highest number but comes first in the grid, and just on channels whose
// configuration sets bExChangeTel_Shu.
std::vector<int> listedProps() {
    std::vector<int> types;
    if (Server_QX_Config::share()->QX_GetChannelCfg().bExChangeTel_Shu) types.push_back(Prop_RScore);
    for (int type = 0; type < Prop_RScore; ++type) types.push_back(type);
    return types;
}

// Prop_RScore is counted by the exchange helper, not with the skill props, so it has to be asked
// for apart.
int countOf(int type) {
    return type == Prop_RScore ? Exchange_QX_Helper::share()->getRScore()
                               : SkillPropHelper::share()->GetPropCount(static_cast<PropType>(type));
}

}  // namespace

void UseProp_QX_Layer::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_UsePropLayer.json")) return;
    addChild(make<AutoFireHold>());
    onTap("Btn_UsePropLayer_Close", [this] { destroy(); });
    onTap("Btn_UsePropLayer_Use", [this] { openDialogIn<Store_QX_Dialog>(this, StoreTab::Prop); });
    QX_UpdateScollView();
    // The store can open above the bag, so a purchase there has to refresh the counts underneath.
    // Both notifications rebuild the whole grid.
    observe("UpdateProp", &UseProp_QX_Layer::QX_UpdateScollView);
    observe("PayAddScore", &UseProp_QX_Layer::QX_UpdateScollView);
    QX_display(true);
}

void UseProp_QX_Layer::QX_UpdateScollView() {
    auto* grid = widget<ScrollView>("ScrollView_45");
    grid->content()->removeAllChildren();
    int place = 0;
    for (const int type : listedProps()) {
        // Rows run down from the top: place 7 is row 1, column 2, whose centre lies at x = 2.5 *
        // 110 = 275 and 1.5 * 108 = 162 below the top edge.
        const auto [row, column] = std::div(place++, kColumns);
        // Placed with its type as its tag, by which the chosen cell is found.
        grid->content()->addAt(QX_CreateLockCell(type),
                               {(column + 0.5f) * kCellPitch.width,
                                grid->innerSize().height - (row + 0.5f) * kCellPitch.height},
                               0, type);
    }
    // The new cells don't know the choice, so the mark has to be set again.
    UpdateUseProp_QX_Layer();
}

Widget* UseProp_QX_Layer::QX_CreateLockCell(int type) {
    Widget* cell = root()->instantiate("Cell");
    cell->setName(formatText("PropType_%d", type));
    ui::setImage(cell, "Icon", prizePicture(PropTypeToPrizeType(type)));
    ui::setText(cell, "Count", countOf(type));
    ui::onTap(cell, [this, type] {
        // The grid is left standing, since a rebuild here would remove the cell whose tap is being
        // handled.
        m_iPropType = type;
        UpdateUseProp_QX_Layer();
    });
    return cell;
}

void UseProp_QX_Layer::UpdateUseProp_QX_Layer() {
    // The first choice comes unchecked from the constructor; one outside the table leaves the
    // panel as the layout drew it.
    if (!hasRow(kProps, m_iPropType)) return;
    const PropText& prop = kProps[m_iPropType];
    setImage("Img_Icon", prizePicture(PropTypeToPrizeType(m_iPropType)));
    setText("Label_Name", prop.name);
    setText("Label_Describe", prop.description);
    setText("Label_Describe_0", "获取途径：" + std::string(prop.source));
    show("Btn_UsePropLayer_Use", prop.inStore);
    // Walks all the cells, which clears the old mark as it sets the new one. If Prop_RScore is
    // chosen but not listed, the panel shows it and no cell is marked.
    for (Node* cell : widget<ScrollView>("ScrollView_45")->content()->children()) {
        ui::show(cell, "Chosen", cell->tag() == m_iPropType);
    }
}

bool UseProp_QX_Layer::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    const auto* used = sub == LobbyReply::UseProp ? data.as<UsePropReply>() : nullptr;
    if (!used) return false;
    if (used->coins > 0) flyOwnCoins(used->coins);
    Socket_QX_Sink::updateActiveFreeFlag();
    // Relies on the types from Prop_BoxBomb0 to Prop_BoxBomb3 being numbered in a row. The toast
    // also comes with 0 coins, when no coins fly.
    if (used->prop >= Prop_BoxBomb0 && used->prop <= Prop_BoxBomb3) {
        Pop_QX_Dialog::QX_createSimpleMsg(FileString::format(StringId::kTorpedoCoins, used->coins));
    }
    destroy();
    return false;
}
