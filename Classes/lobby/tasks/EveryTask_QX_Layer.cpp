/*
 * Draws the three task rows onto their boards and then plays one of two endings. While a task is
 * still open, the finished rows shake and drop one after another. Once all three are finished, the
 * list slides away, the closed box slides in, and the last step of its action calls OpenGoldBox.
 * The layout must be loaded before UpdateEveryTask, which looks up its widgets, and TaskFinishAni
 * must run before OpenGoldBox, which uses the two sprites made there.
 */
#include "lobby/tasks/EveryTask_QX_Layer.h"

#include <algorithm>

#include "QX_GameView/base/Number_QX_Helper.h"
#include "engine/Engine.h"
#include "foundation/text/FileString.h"
#include "foundation/text/Format.h"
#include "foundation/text/StringId.h"
#include "server/protocol/LobbyRecords.h"
#include "server/sim/FishConfInfo.h"

using namespace engine;

namespace {

constexpr int kTextZ = 11;
constexpr int kFishZ = 10;
constexpr float kFirstRowY = 247;
constexpr float kRowPitch = 86;
// Turned on its side, the fish fits this box above its target.
constexpr Size kFishBox{120, 46};
constexpr float kFishRise = 10;
constexpr float kDropTo = -200;

// The box slides to the middle of the board, where it opens.
constexpr Point kBoxSlide{215, 0};
constexpr Point kRowsAway{700, 0};
constexpr Point kOpenedRise{0, 55};
constexpr Point kCaptionRise{0, 70};
constexpr float kCaptionBelow = 115;
constexpr float kBoxScale = 1.75f;

// Rows count from 0 and the layout's boards from 1: row 0 is Img_TaskBoard1.
std::string boardName(int row) {
    return formatText("Img_TaskBoard%d", row + 1);
}

Label* boardLabel(std::string_view text, std::string_view style, int fontSize) {
    Label* label = Label::create(text, style, fontSize);
    label->setAnchor({0.5f, 0.5f});
    return label;
}

// Shakes harder and harder, then falls off.
Action* shakeAndDrop(Point from, float delay) {
    // The shaking lasts 0.05 + 0.06 + 0.07 + 0.08 + 0.09 = 0.35 seconds and the fall 0.5 more. The
    // fall keeps the board's own x, and the board has faded out before it ends.
    return act::sequence({act::delay(delay), act::rotateTo(0.05f, -3), act::rotateTo(0.06f, 4),
                          act::rotateTo(0.07f, -5), act::rotateTo(0.08f, 6), act::rotateTo(0.09f, -7),
                          act::spawn({act::moveTo(0.5f, {from.x, kDropTo}, ease::backOut), act::fadeOut(0.3f)})});
}

}  // namespace

void EveryTask_QX_Layer::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("TaskLayer.json")) return;
    onTap("Btn_Close", [this] { destroy(); });
    onTap("Btn_Get", [this] { widget("Btn_Get")->setTouchable(false); });
    QX_display(true);
}

void EveryTask_QX_Layer::UpdateEveryTask(std::span<const OneTaskInfo, kRows> rows, int first, int second) {
    // Kept for the caption, which OpenGoldBox writes only after the box has slid in.
    m_iRewardFirst = first;
    m_iRewardSecond = second;
    if (std::ranges::all_of(rows, &OneTaskInfo::finished)) {
        TaskFinishAni();
    } else {
        for (int row = 0, order = 0; row < kRows; ++row) {
            // The order counts finished rows only, so no gap is left for an open one: with rows 0
            // and 2 finished, row 0 starts after 0.1 seconds and row 2 after 0.9, just as row 0
            // ends its fall at 0.95.
            if (rows[row].finished) BoardShakeMove(row, order++);
        }
    }
    Node* reward = widget("Panel_Reward");
    // These labels are added, not replaced, as are the pieces of the rows; a second call would
    // draw over the first. When all tasks are finished their panel is already hidden, and the
    // box's caption tells the amounts instead.
    reward->addAt(boardLabel(formatText("%d", first), "accent", 20), {148, 47}, kTextZ);
    reward->addAt(boardLabel(formatText("%d", second), "accent", 20), {242, 47}, kTextZ);
    for (int row = 0; row < kRows; ++row) fillRow(row, rows[row]);
}

// The row's pieces stand where the list puts them, yet ride on the row's board, so that they fall with it.
void EveryTask_QX_Layer::fillRow(int row, const OneTaskInfo& task) {
    Node* list = widget("ScrollView_Task");
    Node* board = widget(boardName(row));
    // Goes through world coordinates, from the list's space to the board's. This must happen while
    // the board still stands at its place in the layout, before its fall has begun to move or turn
    // it.
    const auto place = [list, board](Point inList) { return board->toLocal(list->toWorld(inList)); };
    // The rows stand at 247, 161 and 75 in the list.
    const float y = kFirstRowY - kRowPitch * static_cast<float>(row);

    const std::string target = FileString::format(StringId::kDailyTaskTarget, task.target);
    board->addAt(boardLabel(target, "body", 20), place({330, y - 27}), kTextZ);
    DigitLabel* pearls = Number_QX_Helper::createNumberLabel(task.pearlReward, "PerlScoreNum.png");
    pearls->setAnchor({0.5f, 0.5f});
    board->addAt(pearls, place({130, y - 21}), kTextZ)->setScale(0.8f);

    const FishSpace::SingleFishInfo* fish = FishSpace::FishConfInfo::GetFishInfo(task.fishType);
    // An unknown fish type leaves the row with its text and pearls but no picture.
    if (!fish) return;
    Sprite* picture = Sprite::create(formatText("%s_01.png", fish->framePrefix.c_str()));
    const Size size = picture->size();
    // The picture lies on its side, so its height is measured against the box's width and its
    // width against the box's height. A picture of 200 by 80 gets min(120 / 80, 46 / 200) = 0.23
    // and shows 18.4 wide and 46 high. The lower bound of 1 keeps an empty picture from dividing
    // by zero.
    picture->setScale(
        std::min(kFishBox.width / std::max(size.height, 1.0f), kFishBox.height / std::max(size.width, 1.0f)));
    picture->setRotation(270);
    board->addAt(picture, place({330, y + kFishRise}), kFishZ);
}

void EveryTask_QX_Layer::BoardShakeMove(int row, int order) {
    Node* board = widget(boardName(row));
    board->runAction(shakeAndDrop(board->position(), 0.1f + 0.8f * static_cast<float>(order)));
}

void EveryTask_QX_Layer::TaskFinishAni() {
    // What the box bursts open into is there, hidden, from the opening: the board waits for its pictures with the
    // rest of its own, and none is decoded as the box opens.
    Node* closed = widget("Img_Box_Close");
    Node* panel = closed->parent();
    m_light = panel->addAt(Sprite::create("TaskFinish_Light.png"), closed->position(), closed->zOrder());
    m_light->setVisible(false);
    m_openBox = panel->addAt(Sprite::create("GoldBoxOpen.png"), closed->position(), closed->zOrder() + 1);
    m_openBox->setVisible(false);
    show("Panel_Reward", false);
    show(boardName(0), false);
    show(boardName(1), false);
    // Of the boards only the last one is seen to drop. Its fall begins at 0.45 seconds, just
    // before the list slides off at 0.5.
    BoardShakeMove(2, 0);
    for (const char* name : {"Image_24", "ScrollView_Task"}) {
        widget(name)->runAction(act::sequence({act::delay(0.5f), act::moveBy(0.2f, kRowsAway, ease::backOut)}));
    }
    // The steps add up to 1.23 seconds before the box opens. The squeezes swap width against
    // height, so the box seems to wobble as it stops.
    widget("Img_Box_Close")
        ->runAction(act::sequence({act::delay(0.6f), act::moveBy(0.3f, kBoxSlide, ease::backOut),
                                   act::scaleXYTo(0.1f, 1.1f, 0.9f), act::scaleXYTo(0.09f, 0.95f, 1.05f),
                                   act::scaleXYTo(0.07f, 1.03f, 0.97f), act::scaleXYTo(0.07f, 1, 1.1f, ease::backOut),
                                   act::call([this] { OpenGoldBox(); })}));
}

void EveryTask_QX_Layer::OpenGoldBox() {
    Node* closed = widget("Img_Box_Close");
    Node* panel = closed->parent();
    const Point p = closed->position();
    closed->setVisible(false);

    Sprite* light = m_light;
    // The sprites were placed before the closed box slid 215 to the right, so light and open box
    // both take its position afresh.
    light->setPosition(p);
    light->setVisible(true);
    light->setScale(2.8f);
    // The endless turning is an action of its own, as a sequence would never get past it.
    light->runAction(act::forever(act::rotateBy(0.8f, 180)));
    light->runAction(
        act::sequence({act::delay(0.2f), act::spawn({act::scaleTo(0.3f, 1.54f), act::moveTo(0.3f, p + kOpenedRise)})}));

    Sprite* box = m_openBox;
    box->setPosition(p);
    box->setVisible(true);
    box->setScale(kBoxScale);
    // Hop and squeeze take 0.2 seconds, the light's delay, so both then rise by 55 together and
    // shrink to 55% of their size: 1.75 to 0.9625 here, 2.8 to 1.54 for the light.
    box->runAction(act::sequence({act::jumpTo(0.1f, p + Point{0, 15}, 10, 3, ease::backOut),
                                  act::scaleXYTo(0.05f, 1.84f, 1.66f), act::scaleTo(0.05f, kBoxScale),
                                  act::spawn({act::scaleTo(0.3f, 0.9625f), act::moveTo(0.3f, p + kOpenedRise)})}));

    const Point middle = panel->size().centre();
    Node* ribbon = widget("Image_36");
    // Ribbon and caption start 115 below the middle and rise by 70, to end 45 below it, under the
    // opened box.
    ribbon->setPosition({middle.x, middle.y - kCaptionBelow});
    ribbon->setVisible(true);
    ribbon->runAction(act::sequence({act::delay(0.25f), act::spawn({act::scaleXYTo(0.3f, 2.14f, 1, ease::backOut),
                                                                    act::moveBy(0.3f, kCaptionRise, ease::backOut)})}));

    const std::string text = FileString::format(StringId::kDailyTaskBox, m_iRewardFirst, m_iRewardSecond);
    Label* caption = panel->addAt(boardLabel(text, "gold", 28), {middle.x, middle.y - kCaptionBelow}, 5);
    caption->setName("Label_Reward");
    caption->setScale(0);
    caption->runAction(
        act::sequence({act::delay(0.25f), act::spawn({act::scaleTo(0.3f, 1), act::moveBy(0.3f, kCaptionRise)})}));

    auto* get = widget("Btn_Get");
    get->setShown(true);
    get->setScale(0);
    // The button grows only after ribbon and caption have settled at 0.55 seconds.
    get->runAction(act::sequence({act::delay(0.85f), act::scaleTo(0.2f, 1)}));
}
