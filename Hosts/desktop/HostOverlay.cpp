/*
 * Queues questions for the player and shows the first as a modal sheet, whose two buttons report
 * acceptance or refusal to the asker's callback. While a sheet is up, touches and the back key go
 * to it; otherwise they pass to the engine's Input. For a short time after a sheet comes or goes,
 * new touches are dropped. Remarks and the page of words stand outside the queue and are not asked
 * about.
 */
#include "desktop/HostOverlay.h"

#include <cstdio>

using namespace engine;

namespace {

constexpr int kSheetZOrder = 1;
constexpr float kAdvertSeconds = 3;
constexpr size_t kLongestPage = 4000;
// A sheet takes no touch while it comes, and the game none just after it goes, so that the second click of a double
// click neither answers a sheet that the player has not seen nor presses what lay under its button.
constexpr int64_t kQuietMillis = 300;
constexpr float kSheetScale = 0.9f;

// Keeps what stands between the tags of a page's body; the end of a block starts a new line.
std::string wordsOf(std::string_view html) {
    if (const size_t body = html.find("<body"); body != std::string_view::npos) html.remove_prefix(body);
    std::string words;
    for (size_t i = 0; i < html.size() && words.size() < kLongestPage; ++i) {
        if (html[i] != '<') {
            if (html[i] != '\n') words += html[i];
            continue;
        }
        // The tag is taken without its closing bracket, so "</p>" compares as "</p". Adding its
        // length puts i on the bracket, which the loop's own step then passes. A tag that is never
        // closed runs to the end of the text and ends the loop.
        const std::string_view tag = html.substr(i, html.find('>', i) - i);
        if (tag.starts_with("<br") || tag.starts_with("</h") || tag == "</p" || tag == "</li") words += '\n';
        i += tag.size();
    }
    return words;
}

}  // namespace

void HostOverlay::askToPay(int priceInFen, Answer answer) {
    const auto fill = [priceInFen](Layout& sheet) {
        char price[32];
        // The price comes in hundredths: 1205 is shown as 12.05, the padding keeping the zero.
        std::snprintf(price, sizeof price, "￥%d.%02d", priceInFen / 100, priceInFen % 100);
        sheet.get<Label>("Price")->setText(price);
    };
    ask({"Host_Pay.json", fill, std::move(answer)});
}

void HostOverlay::showAdvert(Answer answer) {
    const auto fill = [](Layout& sheet) {
        auto* finish = sheet.get<Button>("Host_Accept");
        // The advert can be accepted only once the progress bar has filled, after three seconds;
        // cancelling is possible before that.
        finish->setAvailable(false);
        sheet.get("Progress")->runAction(act::sequence({act::progress(kAdvertSeconds, 0, 100), act::call([finish] {
                                                            finish->setAvailable(true);
                                                        })}));
    };
    ask({"Host_Advert.json", fill, std::move(answer)});
}

void HostOverlay::askToReview(Answer answer) {
    ask({"Host_Review.json", [](Layout&) {}, std::move(answer)});
}

void HostOverlay::ask(Question question) {
    m_questions.push_back(std::move(question));
    // With a sheet already up, the question waits until closeSheet moves on to it.
    if (!hasSheet()) showNextSheet();
}

void HostOverlay::showNextSheet() {
    if (m_questions.empty()) return;
    Layout* layout = Layout::load(m_questions.front().layoutFile);
    // A layout that cannot be loaded counts as a refusal, so the asker still gets an answer and
    // the queue goes on.
    if (!layout) return closeSheet(false);
    m_questions.front().fill(*layout);
    for (const bool accepts : {true, false}) {
        layout->get<Button>(accepts ? "Host_Accept" : "Host_Cancel")
            ->setTouchListener([=, this](Widget*, TouchPhase phase) {
                if (phase == TouchPhase::Ended) closeSheet(accepts);
            });
    }
    // A touch that the game has already received would never get its end, as the rest of it goes
    // to the sheet; so it is cancelled first.
    Input::touchCancelled();
    m_sheet = addAt(TouchGroup::create(), {}, kSheetZOrder);
    m_sheet->setTouchEnabled(false);  // It is fed directly: the game may drop every registered handler.
    m_sheet->addChild(layout);
    m_sheet->setScale(kSheetScale);
    // Growing to full size takes exactly as long as the quiet time, so the sheet starts to answer
    // when it has settled.
    m_sheet->runAction(act::scaleTo(static_cast<float>(kQuietMillis) / 1000, 1, ease::backOut));
    keepQuiet();
}

void HostOverlay::keepQuiet() {
    m_quietUntil = Clock::monotonicMillis() + kQuietMillis;
}

void HostOverlay::closeSheet(bool accepted) {
    removeChild(std::exchange(m_sheet, nullptr));
    keepQuiet();
    // The answer is taken out and its question dropped before the call, so the callback runs with
    // the queue already past it.
    const Answer answer = std::move(m_questions.front().answer);
    m_questions.pop_front();
    answer(accepted);
    showNextSheet();
}

void HostOverlay::remark(std::string_view text) {
    auto* label = Label::create(text, "body");
    auto* plate = addAt(Layout::styled<Image>("pill"), {kScreenCentre.x, 90});
    // Leaves 30 on either side of the text.
    plate->setSize({label->size().width + 60, 52});
    plate->addChild(label);
    plate->runAction(act::sequence({act::delay(2.5f), act::fadeOut(0.4f), act::removeSelf()}));
}

void HostOverlay::showPage(const Rect& area, std::string_view html) {
    constexpr float kMargin = 28;
    // A new page replaces the one before it, since m_page can refer to only one.
    removePage();
    auto* page = addAt(Panel::create(area.size()), area.origin());
    page->setBackground("kit_panel_light.png");
    page->setClipping(true);
    auto* words = page->addAt(Label::create(wordsOf(html), "ink"), area.size().centre());
    words->setSize({area.width - 2 * kMargin, area.height - 2 * kMargin});
    words->setAlign(Align::Left, VerticalAlign::Top);
    m_page = page;
}

void HostOverlay::removePage() {
    removeChild(m_page);
}

Layer* HostOverlay::touchBegan(Point location) {
    // Decided once, for the whole touch. With quiet until 1300 ms, a press at 1250 released at
    // 1400 is still ignored, so neither a sheet nor the game sees an end without its beginning.
    m_ignoringTouch = Clock::monotonicMillis() < m_quietUntil;
    if (m_ignoringTouch) return nullptr;
    if (!hasSheet()) return Input::touchBegan(location);
    m_sheet->touchBegan({location, location, location});
    return m_sheet;
}

void HostOverlay::touchMoved(Point location) {
    if (m_ignoringTouch) return;
    hasSheet() ? m_sheet->touchMoved({location}) : Input::touchMoved(location);
}

void HostOverlay::touchEnded(Point location) {
    if (std::exchange(m_ignoringTouch, false)) return;
    hasSheet() ? m_sheet->touchEnded({location}) : Input::touchEnded(location);
}

void HostOverlay::pressBack() {
    // Back refuses the sheet, just as its cancel button does.
    hasSheet() ? closeSheet(false) : Input::pressBack();
}
