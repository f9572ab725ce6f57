/*
 * Shows the notice text read from a file, and switches between it, a web page and the store's
 * offers. changeShowState is the one place that changes tabs, and it also opens or closes the web
 * view. The page loads asynchronously: openWebView locks the tabs through setLoading, and either
 * JniCallback or stopWebView unlocks them. m_tab and m_stopped tell a result that comes late what
 * it may still show.
 */
#include "activity/notice/NewInformation_QX_Layer.h"

#include "engine/Engine.h"
#include "engine/storage/Files.h"
#include "foundation/bridge/HostCommands.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/settings/Settings.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/text/GbkToUtf8.h"
#include "store/shop/Store_QX_Dialog.h"

using namespace engine;

namespace {

struct TabWidgets {
    const char* button;
    const char* panel;
};

// By Tab.
constexpr std::array<TabWidgets, 3> kTabs{{
    {"Button_Version", "Panel_Version"},
    {"Button_Add", "Panel_Add"},
    {"Button_Welfare", "Panel_Welfare"},
}};

constexpr char kActivityPage[] = "/arcade/refActivitiPage";
constexpr struct { int x = 305, y = 103, width = 718, height = 452; } kWebView;
constexpr float kStopButtonDelay = 3;
constexpr int kLobbyPayEntrance = 1;

}  // namespace

void NewInformation_QX_Layer::onEnter() {
    DialogBase::onEnter();
    // A missing file gives an empty text and so counts as having no notice.
    const std::string notice = Files::readIfPresent(FileString::getNoticeString()).value_or("");
    if (notice.empty()) return destroy();
    if (!QX_setJsonFile("Tidelorn_NewInformation.json")) return;
    // The file holds GBK text, which has to be converted before the label gets it.
    initUI(GbkToUtf8::ConvertGBKToUtf8(notice));
    QX_display(true);
}

void NewInformation_QX_Layer::onExit() {
    DialogBase::onExit();
    // openWebView gave the bridge a callback into this dialog, so it is withdrawn before the
    // dialog is gone.
    JniSink::share()->destoryJniRes(this);
    postNotification("ShowNextDialog");
}

void NewInformation_QX_Layer::initUI(const std::string& notice) {
    auto* label = widget<Label>("Label_Notice");
    label->setText(notice);
    auto* page = widget<ScrollView>("Scroll_Notice");
    // The label must have its text by now, because its height decides how far the page scrolls. In
    // a view 400 high, a notice of 900 gives 900, while one of 200 keeps the full 400.
    page->setInnerSize({page->size().width, std::max(page->size().height, label->size().height)});
    // Reads the inner height just set, so the two steps cannot be swapped.
    label->setPositionY(page->innerSize().height);

    onTap("Button_Version", [this] { changeShowState(Tab::Notice); });
    onTap("Button_Add", [this] { changeShowState(Tab::Web); });
    onTap("Button_Welfare", [this] { changeShowState(Tab::Welfare); });
    onTap("Button_Go_Left", [this] { openStore(StoreTab::Limited); });
    onTap("Button_Go_Right", [this] { openStore(StoreTab::Gold); });
    onTap("Button_Stop", [this] { stopWebView(); });
    for (const char* name : {"Button_Close", "Button_Ok"}) {
        onTap(name, [this] {
            JniSink::removeSmallWeb();
            destroy();
        });
    }

    const bool allTabs = m_mode == Enter::AllTabs;
    for (const char* name : {"Button_Add", "Button_Welfare"}) show(name, allTabs);
    show("Img_Herald", !allTabs);
    // Comes last to bring panels, buttons and web view into one known state, whatever the layout
    // file had visible.
    changeShowState(Tab::Notice);
}

void NewInformation_QX_Layer::changeShowState(Tab tab) {
    m_tab = tab;
    // Cleared before openWebView runs, since showWebAlert would otherwise still report the earlier
    // stop.
    m_stopped = false;
    for (size_t i = 0; i < kTabs.size(); ++i) {
        // The index is compared with the Tab value, so kTabs and Tab must keep the same order. The
        // chosen tab's own button is made unavailable until another tab is picked.
        const bool chosen = i == static_cast<size_t>(tab);
        show(kTabs[i].panel, chosen);
        widget(kTabs[i].button)->setAvailable(!chosen);
    }
    if (tab == Tab::Web) return openWebView();
    JniSink::CloseSmallWeb();
    // Also cancels a stop button that is still due.
    setLoading(false);
}

void NewInformation_QX_Layer::openStore(StoreTab tab) {
    PanStatistics_QX_Helper::share()->setSub1ID(kLobbyPayEntrance);
    openDialogIn<Store_QX_Dialog>(this, tab);
}

void NewInformation_QX_Layer::openWebView() {
    const bool onWifi = JniSink::checkWifi() == "WIFI";
    // Without Wi-Fi the alert is all that happens: nothing loads and the tabs stay usable. With
    // it, an alert left from an earlier try is cleared.
    showWebAlert(!onWifi);
    if (!onWifi) return;
    JniSink::share()->OpenSmallWeb({this, &NewInformation_QX_Layer::JniCallback},
                                   Settings::get().webService + kActivityPage, kWebView.x, kWebView.y, kWebView.width,
                                   kWebView.height);
    setLoading(true);
}

void NewInformation_QX_Layer::stopWebView() {
    JniSink::removeSmallWeb();
    setLoading(false);
    // Must be set before showWebAlert, which then shows the "stopped" label in place of the
    // failure picture.
    m_stopped = true;
    showWebAlert(false);
}

// While the page loads, the only way out is the stop button, which comes after a while.
void NewInformation_QX_Layer::setLoading(bool loading) {
    show("Panel_Loading", loading);
    show("Button_Stop", false);
    widget("Panel_Tabs")->setEnabled(!loading);
    widget("Button_Close")->setTouchable(!loading);
    // Each call drops the pending timer first, so a new load waits its full 3 seconds and a
    // finished one never brings the button up.
    unschedule(&NewInformation_QX_Layer::showStopButton);
    if (loading) scheduleOnce(&NewInformation_QX_Layer::showStopButton, kStopButtonDelay);
}

// The two alerts exclude each other: once the player has stopped the page, a failure reported
// afterwards does not show its picture.
void NewInformation_QX_Layer::showWebAlert(bool failed) {
    show("Image_Alert", failed && !m_stopped);
    show("Label_Alert", m_stopped);
}

void NewInformation_QX_Layer::JniCallback(int code, const std::string& text) {
    if (code != HostResult::kOpenWebView) return;
    // The text "1" means that the page opened; anything else is a failure. The alert is left alone
    // when another tab is showing, but the loading state ends either way.
    if (m_tab == Tab::Web) showWebAlert(text != "1");
    setLoading(false);
}
