/*
 * Builds one page at a time beside a column of tab buttons, from a table with a row for each tab.
 * Opening the dialog and tapping a tab both go through showBtn, which replaces the page, settles
 * the tab's hint and redraws the buttons. The rows are found by casting StoreTab to an index, so
 * the table, the enum and the numbered buttons of the layout must keep the same order.
 */
#include "store/shop/Store_QX_Dialog.h"

#include <optional>

#include "engine/render/Display.h"
#include "engine/render/Pictures.h"
#include "engine/widgets/Layout.h"
#include "foundation/dialog/DialogPictures.h"
#include "foundation/dialog/PicturesAhead.h"
#include "foundation/text/Format.h"
#include "model/offers/Store_QX_Helper.h"
#include "store/shop/BagStorePage.h"
#include "store/shop/GoldStore_QX_Dialog.h"
#include "store/shop/LimitTimeStore_QX_Dialog.h"

namespace {

constexpr char kLayout[] = "Tidelorn_StoreDialog.json";
constexpr int kPageTag = 100;
constexpr engine::Point kPageOffset{96, -25};

struct Tab {
    engine::Node* (*makePage)();
    void (*decodeAhead)(PicturesAhead&);
    // Empty for a tab that never shows a red dot.
    std::optional<StorePage> hint;
};

template <class Page>
engine::Node* makePage() {
    return engine::make<Page>();
}

template <class Page>
void decodeLayoutAhead(PicturesAhead& ahead) {
    ahead.askForLayout(Page::kLayout);
}

// By StoreTab.
constexpr std::array<Tab, 5> kTabs{{
    {makePage<GoldStore_QX_Dialog>, decodeLayoutAhead<GoldStore_QX_Dialog>, std::nullopt},
    {makePage<LimitTimeStore_QX_Dialog>, decodeLayoutAhead<LimitTimeStore_QX_Dialog>, StorePage::Limited},
    {makePage<VIPStore_QX_Dialog>, VIPStore_QX_Dialog::decodeAhead, StorePage::Vip},
    {makePage<FruitionStore_QX_Dialog>, FruitionStore_QX_Dialog::decodeAhead, StorePage::Fruition},
    {makePage<PropStore_QX_Dialog>, PropStore_QX_Dialog::decodeAhead, StorePage::Prop},
}};

bool hasHint(const Tab& tab) {
    return tab.hint && Store_QX_Helper::share()->getIsShowStoreHint(*tab.hint);
}

}  // namespace

void Store_QX_Dialog::decodeAhead(PicturesAhead& ahead, int part) {
    // What it draws as it opens: the tab shown, which cannot be pressed, keeps its own look, so no grey looks.
    // Without a window nothing is decoded, and nothing is built either.
    if (!engine::Display::window()) return;
    if (engine::Layout* built = engine::Layout::load(part == 0 ? kLayout : GoldStore_QX_Dialog::kLayout))
        ahead.ask(engine::Pictures::filesDrawnBy(*built));
}

void Store_QX_Dialog::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile(kLayout)) return;
    for (size_t i = 0; i < kTabs.size(); ++i) {
        onTap(formatText("Btn_%d", i), [this, i] { showBtn(static_cast<StoreTab>(i)); });
    }
    onTap("Btn_Close", [this] { destroy(); });
    observe("UpdateStoreInfo", &Store_QX_Dialog::updateBtnInfo);
    showBtn(m_tab);
    QX_display(true);
    // Scheduled after showBtn, so that m_tab already names the page that is built and needs no
    // decoding ahead.
    if (DialogPictures::isActive()) schedule(&Store_QX_Dialog::decodeTabsAhead);
}

// Each call asks for at most one tab. Opened on tab 0, the first call skips 0, asks for 1 and
// leaves the counter at 2; the next three ask for 2, 3 and 4, and the fifth finds none left and
// unschedules itself.
void Store_QX_Dialog::decodeTabsAhead(float) {
    for (; m_tabsAskedAhead < kTabs.size(); ++m_tabsAskedAhead) {
        if (static_cast<StoreTab>(m_tabsAskedAhead) == m_tab) continue;
        kTabs[m_tabsAskedAhead++].decodeAhead(m_tabsAhead);
        return;
    }
    unschedule(&Store_QX_Dialog::decodeTabsAhead);
}

void Store_QX_Dialog::showBtn(StoreTab tab) {
    m_tab = tab;
    const Tab& chosen = kTabs[static_cast<size_t>(tab)];
    // The old page goes before the new one takes the same tag, so the tag stands for a single
    // page.
    removeChildByTag(kPageTag);
    DialogPictures::pageOpened(addAt(chosen.makePage(), kPageOffset, 0, kPageTag));

    // A visit settles a hint for the day; that of the limited-time tab stays until its free bag is taken.
    if (tab != StoreTab::Limited && hasHint(chosen)) {
        Store_QX_Helper::share()->setShowStoreHint(*chosen.hint);
        postNotification("UpdateNewStoreHint");
        postNotification("UpdateSelectSceneHint");
    }
    // Comes after the hint is settled, so that the dot of the tab just opened is drawn from its
    // new state.
    updateBtnInfo();
}

void Store_QX_Dialog::updateBtnInfo() {
    if (isClosing()) return;
    for (size_t i = 0; i < kTabs.size(); ++i) {
        engine::Widget* button = widget(formatText("Btn_%d", i));
        // The chosen tab's button cannot be pressed, which keeps a second tap from building its
        // page again.
        button->setAvailable(static_cast<StoreTab>(i) != m_tab);
        ui::show(button, "Image_Hint", hasHint(kTabs[i]));
    }
}
