#include "activity/hub/HolidayActive_QX_Layer.h"

#include <algorithm>

#include "activity/blessbag/Activity_QX_BlessBag.h"
#include "activity/crazypan/Activity_QX_CrazyPan.h"
#include "activity/everydaypay/Activity_QX_EveryDayPay.h"
#include "activity/expendback/Activity_QX_ExpendBack.h"
#include "activity/festival/Activity_QX_Festival.h"
#include "activity/fishoverlord/Activity_QX_FishOverlord.h"
#include "activity/fishpond/Activity_QX_FishpondOverlord.h"
#include "activity/fishsign/Activity_QX_FishSign.h"
#include "activity/hub/HolidayActive_QX_Helper.h"
#include "activity/line/Activity_QX_Line.h"
#include "activity/luckyegg/Activity_QX_LuckyEgg.h"
#include "activity/matchtask/Activity_QX_Match_New.h"
#include "activity/newplayer/Activity_QX_NewPlay.h"
#include "activity/page/ActivityPage.h"
#include "activity/page/PageWidgets.h"
#include "activity/payback/Activity_QX_PayBack.h"
#include "activity/sealottery/Activity_QX_SeaLottery.h"
#include "activity/starstime/Activity_QX_StarsTime.h"
#include "activity/welfare/Activity_QX_WelFare.h"
#include "activity/zhuanpan/Activity_QX_ZhuanPan.h"
#include "engine/Engine.h"
#include "engine/render/Glyphs.h"
#include "engine/render/Pictures.h"
#include "foundation/dialog/DialogPictures.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "foundation/time/Date_QX_Helper.h"
#include "lobby/prize/PrizeDisplay.h"
#include "model/common/Calendar.h"
#include "store/shop/Store_QX_Dialog.h"

using namespace engine;

namespace {

constexpr int kPageTag = 100;
constexpr char kCloseButton[] = "Btn_GameView_HolidayInfo_Close";
constexpr std::string_view kLayout = "Tidelorn_HolidayActiveLayer.json";

template <class Page>
Node* makePage() {
    return make<Page>();
}

// What a page shows beyond its layout, looked up ahead where the page says what that is.
template <class Page>
void lookUpPage() {
    Layout::lookUpAhead(Page::kLayout);
    if constexpr (requires { Page::lookUpAhead(); }) Page::lookUpAhead();
}

// What a page draws beyond its layout, decoded ahead where the page says what that is.
template <class Page>
std::vector<std::string> picturesOfPage() {
    if constexpr (requires { Page::picturesAhead(); }) {
        return Page::picturesAhead();
    } else {
        return {};
    }
}

template <class Page>
constexpr bool opensStore() {
    if constexpr (requires { Page::kOpensStore; }) {
        return Page::kOpensStore;
    } else {
        return false;
    }
}

struct PagePlace {
    ActivityIndex activity;
    Node* (*create)();
    std::string_view layout;
    void (*lookUp)();
    std::vector<std::string> (*pictures)();
    Point position;
    bool opensStore;
};

template <class Page>
constexpr PagePlace place(ActivityIndex activity, Point position) {
    return {activity, makePage<Page>, Page::kLayout, lookUpPage<Page>, picturesOfPage<Page>, position,
            opensStore<Page>()};
}

// A layout is centred on the screen, so each page's has the "size" that brings its bottom left corner from this
// position to the corner of the hub's panel. All pages then draw in the same 760 by 530 points.
constexpr std::array<PagePlace, 17> kPages{{
    place<Activity_QX_NewPlay>(kActivityNewPlayer, {-273, -22}),
    place<Activity_QX_Festival>(kActivityFestival, {-285, -14}),
    place<Activity_QX_EveryDayPay>(kActivityEveryDayPay, {-201, -84}),
    place<Activity_QX_PayBack>(kActivityPayBack, {-201, -75}),
    place<Activity_QX_ExpendBack>(kActivityExpendBack, {-211, -91}),
    place<Activity_QX_BlessBag>(kActivityBlessBag, {-287, -27}),
    place<Activity_QX_ZhuanPan>(kActivityZhuanPan, {-201, -83}),
    place<Activity_QX_FishOverlord>(kActivityFishOverlord, {-279, -17}),
    place<Activity_QX_Line>(kActivityLine, {-201, -80}),
    place<Activity_QX_WelFare>(kActivityWelFare, {-201, -75}),
    place<Activity_QX_FishSign>(kActivityFishSign, {-201, -75}),
    place<Activity_QX_StarsTime>(kActivityStarsTime, {-201, -75}),
    place<Activity_QX_CrazyPan>(kActivityCrazyPan, {-191, -78}),
    place<Activity_QX_FishpondOverlord>(kActivityFishpond, {-198, -87}),
    place<Activity_QX_LuckyEgg>(kActivityLuckyEgg, {-201, -75}),
    place<Activity_QX_Match_New>(kActivityMatchTasks, {-201, -75}),
    place<Activity_QX_SeaLottery>(kActivitySeaLottery, {-201, -85}),
}};

std::vector<int> openActivitiesInOrder() {
    auto* calendar = HolidayActive_QX_Helper::share();
    std::vector<int> open;
    for (const PagePlace& page : kPages) {
        if (calendar->IsOpenHolidayActive(page.activity)) open.push_back(page.activity);
    }
    std::ranges::stable_sort(open, {}, [calendar](int index) { return calendar->GetBtnPos_Active(index); });
    return open;
}

// The page that the hub opens on by default.
const PagePlace* firstPage() {
    const std::vector<int> open = openActivitiesInOrder();
    const auto page = open.empty() ? kPages.end() : std::ranges::find(kPages, open.front(), &PagePlace::activity);
    return page == kPages.end() ? nullptr : &*page;
}

std::string wordPicture(int index, int word) {
    return formatText("Word_ActiveLayer_%d_%d.png", index + 1, word);
}

}  // namespace

void HolidayActive_QX_Layer::onEnter() {
    DialogBase::onEnter();
    postNotification("AutoFire", 1);
    if (!QX_setJsonFile(kLayout)) return;
    onTap(kCloseButton, [this] { destroy(); });
    initBtnInfo();
    if (m_listed.empty()) {
        Pop_QX_Dialog::QX_createSimpleMsg(FileString::getStringByID(StringId::kNoNetwork));
        return;
    }
    ClickBtnInfo(m_showIndex == kNoActivity ? m_listed.front() : m_showIndex);
    observe("UpdateHolidayActive", &HolidayActive_QX_Layer::onUpdateHolidayActive);
    observe("IsBtnClick", [this](const Notification& usable) { IsBtnClick(usable.number() != 0); });
    observe("UpdateHint", &HolidayActive_QX_Layer::onUpdateHolidayHint);
    m_shownDay = Date_QX_Helper::GetWebTime();
    schedule(&HolidayActive_QX_Layer::QX_checkDay, 1);
    schedule(&HolidayActive_QX_Layer::forgetAheadWhileCovered);
    QX_display(true);
}

void HolidayActive_QX_Layer::digestAhead() {
    Layout::digest(kLayout);
    if (const PagePlace* page = firstPage()) Layout::digest(page->layout);
    // The buttons' dots ask each activity whether a prize waits, which begins its period on its first asking.
    for (const int index : openActivitiesInOrder()) HolidayActive_QX_Helper::share()->QX_IsGetActiveTaskPrize(index);
}

void HolidayActive_QX_Layer::lookUpAhead() {
    // Its letters are made there while it waits for its pictures.
    startLetterWorker();
    Layout::lookUpAhead(kLayout);
    for (const int index : openActivitiesInOrder()) {
        for (const int word : {0, 1}) Pictures::find(wordPicture(index, word));
    }
}

void HolidayActive_QX_Layer::lookUpPageAhead() {
    if (const PagePlace* page = firstPage()) page->lookUp();
}

void HolidayActive_QX_Layer::decodeAhead(PicturesAhead& ahead) {
    ahead.askForLayout(kLayout);
    // Its buttons' words, which its code sets in either state.
    std::vector<std::string> words;
    for (const int index : openActivitiesInOrder()) {
        for (const int word : {0, 1}) words.push_back(wordPicture(index, word));
    }
    ahead.askFor(words);
}

void HolidayActive_QX_Layer::decodePageAhead(PicturesAhead& ahead) {
    if (const PagePlace* page = firstPage()) {
        ahead.askForLayout(page->layout);
        ahead.askFor(page->pictures());
    }
}

// Once the page shown has its pictures, those of the others that its buttons open, the next ones in the list first,
// a page a frame; then, where the page shown opens the store, the store's, which the table lets go of while the hub
// stands. Within what PictureBudget leaves: the pages come first, as the hub's own buttons open them.
void HolidayActive_QX_Layer::decodePagesAhead() {
    if (DialogPictures::waiting() > 0 || m_covered) return;
    const auto shown = std::ranges::find(m_listed, m_showIndex);
    const size_t first = shown == m_listed.end() ? 0 : shown - m_listed.begin() + 1;
    // What the pages' code shows of their prizes, which their layouts do not name.
    if (m_pagesAskedAhead == 0) {
        m_pagesAhead.startOver();
        m_pagesAhead.askFor(prizePictures());
    }
    for (; m_pagesAskedAhead < m_listed.size(); ++m_pagesAskedAhead) {
        const int index = m_listed[(first + m_pagesAskedAhead) % m_listed.size()];
        if (index == m_showIndex) continue;
        if (const auto page = std::ranges::find(kPages, index, &PagePlace::activity); page != kPages.end()) {
            m_pagesAhead.askForLayout(page->layout);
            m_pagesAhead.askFor(page->pictures());
            ++m_pagesAskedAhead;
            return;
        }
    }
    if (const auto page = std::ranges::find(kPages, m_showIndex, &PagePlace::activity);
        page != kPages.end() && page->opensStore && m_storePartsAskedAhead < Store_QX_Dialog::kPartsAhead) {
        Store_QX_Dialog::decodeAhead(m_storeAhead, m_storePartsAskedAhead++);
        return;
    }
    unschedule(&HolidayActive_QX_Layer::decodePagesAhead);
}

// Another dialog shown over it (the free coins' hub from a page, the store): its other pages cannot be tapped until
// that one goes, so what was decoded ahead for them goes meanwhile, leaving the budget to what can be tapped, and is
// asked for again once it is uncovered.
void HolidayActive_QX_Layer::forgetAheadWhileCovered() {
    const std::vector<Node*> siblings = parent() ? parent()->children() : std::vector<Node*>{};
    const auto self = std::ranges::find(siblings, this);
    const bool covered = self != siblings.end() && std::any_of(std::next(self), siblings.end(), [](const Node* node) {
                             return node->isVisible() && dynamic_cast<const DialogBase*>(node);
                         });
    if (covered == m_covered) return;
    m_covered = covered;
    if (covered) {
        m_pagesAhead.forget();
        m_storeAhead.forget();
    } else {
        m_pagesAskedAhead = 0;
        m_storePartsAskedAhead = 0;
        schedule(&HolidayActive_QX_Layer::decodePagesAhead);
    }
}

void HolidayActive_QX_Layer::onExit() {
    DialogBase::onExit();
    m_pagesAhead.forget();
    m_storeAhead.forget();
    postNotification("AutoFire", 0);
}

void HolidayActive_QX_Layer::initBtnInfo() {
    m_listed = openActivitiesInOrder();
    auto* list = widget<ListView>("ListView_21");
    list->removeAllItems();
    for (const int index : m_listed) {
        Widget* button = root()->instantiate("Activity");
        button->setName(page::numbered("Btn_Active", index));
        ui::setImage(button, "Word_0", wordPicture(index, 0));
        ui::setImage(button, "Word_1", wordPicture(index, 1));
        ui::onTap(button, [this, index] { ClickBtnInfo(index); });
        list->addItem(button);
    }
    if (m_listed.empty()) list->addItem(root()->instantiate("Expect"));
}

Widget* HolidayActive_QX_Layer::buttonOf(int index) const {
    return widget(page::numbered("Btn_Active", index));
}

void HolidayActive_QX_Layer::ClickBtnInfo(int index) {
    markChosen(index);
    UpdateHolidayActive_QX_Layer(index);
    onUpdateHolidayHint();
}

void HolidayActive_QX_Layer::markChosen(int index) {
    for (const int listed : m_listed) {
        Widget* button = buttonOf(listed);
        button->setAvailable(listed != index);
        ui::show(button, "Word_0", listed != index);
        ui::show(button, "Word_1", listed == index);
    }
}

bool HolidayActive_QX_Layer::pageIsBusy() const {
    const auto* page = dynamic_cast<const ActivityPage*>(widget("Panel_73")->childByTag(kPageTag));
    return page && page->isBusy();
}

void HolidayActive_QX_Layer::UpdateHolidayActive_QX_Layer(int index) {
    Widget* panel = widget("Panel_73");
    panel->removeChildByTag(kPageTag);
    m_showIndex = index;
    const auto page = std::ranges::find(kPages, index, &PagePlace::activity);
    if (page != kPages.end()) DialogPictures::pageOpened(panel->addAt(page->create(), page->position, 1, kPageTag));
    // A page that went let its pictures go: it is asked for again with the rest. The store is asked for again only
    // for a page that opens it.
    m_pagesAskedAhead = 0;
    m_storeAhead.forget();
    m_storePartsAskedAhead = 0;
    schedule(&HolidayActive_QX_Layer::decodePagesAhead);
}

void HolidayActive_QX_Layer::onUpdateHolidayHint() {
    for (const int index : m_listed) {
        ui::show(buttonOf(index), "Img_Hint", HolidayActive_QX_Helper::share()->QX_IsGetActiveTaskPrize(index));
    }
}

// An activity has closed, and its button goes with it; a page that is busy goes when it is done, as its countdown
// tells again every second.
void HolidayActive_QX_Layer::onUpdateHolidayActive() {
    if (pageIsBusy()) return;
    initBtnInfo();
    widget<ListView>("ListView_21")->scrollTo(0);
    ClickBtnInfo(m_listed.empty() ? kNoActivity : m_listed.front());
}

// A hub left open over midnight lists the activities that begin and end with the day, and its dots follow the day.
void HolidayActive_QX_Layer::QX_checkDay() {
    if (m_shownDay == 0) m_shownDay = Date_QX_Helper::GetWebTime();
    if (!isAnotherServerDay(m_shownDay) || pageIsBusy()) return;
    m_shownDay = Date_QX_Helper::GetWebTime();
    if (const std::vector<int> open = openActivitiesInOrder(); open != m_listed) {
        if (std::ranges::find(open, m_showIndex) == open.end()) return onUpdateHolidayActive();
        initBtnInfo();
        markChosen(m_showIndex);
    }
    onUpdateHolidayHint();
}

void HolidayActive_QX_Layer::IsBtnClick(bool usable) {
    page::setUsable(widget(kCloseButton), usable);
    for (const int index : m_listed) {
        if (index != m_showIndex) page::setUsable(buttonOf(index), usable);
    }
}
