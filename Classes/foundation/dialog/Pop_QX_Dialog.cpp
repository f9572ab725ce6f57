/*
 * Builds every message box from the same parts: a background sized to fit, a text label and, for
 * the asking kinds, buttons. openWithButtons makes the boxes that wait for a tap, and openSimple
 * those that time themselves out. The creators then fill the box in and end with QX_display, which
 * pops it in. No list of open boxes is kept: openBoxes looks them up among the running scene's
 * children, and closing or counting them goes through it.
 */
#include "foundation/dialog/Pop_QX_Dialog.h"

#include "engine/Engine.h"
#include "engine/render/Text.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/text/GbkToUtf8.h"
#include "foundation/ui/Game_QX_Tools.h"
#include "foundation/ui/TouchPriority.h"

using namespace engine;

namespace {

constexpr int kBackgroundTag = 10;
constexpr float kSmallScale = 0.3f;
constexpr float kPopSeconds = 0.3f;
constexpr std::string_view kOkPicture = "AlertMessage_Btn1.png";
constexpr std::string_view kCancelPicture = "AlertMessage_Btn2.png";

constexpr Size kBoxSize{571, 244};
constexpr Size kBoxTextArea{501, 140};
constexpr Point kBoxTextAt{568, 345};
constexpr Point kOnlyButtonAt{568, 230};
// Indexed by place, 0 on the left and 1 on the right; SetBtnMove writes the same numbers into the
// buttons' tags.
constexpr Point kButtonAt[] = {{438, 230}, {698, 230}};
constexpr int kBoxFontSize = 30;
constexpr Color kTextColor{0, 95, 135};

constexpr Point kToastAt{568, 335};
constexpr float kToastScale = 0.5625f;
constexpr float kPropScale = 0.75f;
constexpr float kSimpleTextWidth = 288;  // Its box's width, less the frame.
constexpr int kSimpleFontSize = 18;
constexpr float kWrapSlack = 0.5f;
constexpr float kSimpleStaySeconds = 1.5f;
constexpr float kPayStaySeconds = 0.5f;
constexpr float kSimpleFadeSeconds = 0.5f;
// Faded out, the box stays a moment longer before it goes.
constexpr float kSimpleGoneSeconds = 0.5f;

// The room that the frame needs around a text, above and below together.
constexpr float kFrameRoom = 110;

// The box at a scale, made higher where the text needs it.
Size sizeAround(const Node* text, Point centre, float scale) {
    // The distance from the box's centre to the text's farther edge, doubled below because the box
    // grows evenly both ways. At the toast's scale of 0.5625 the box is 137.25 high and the frame
    // takes 61.875, so a centred text makes it grow only once it is higher than 75.375.
    const float reach = std::abs(text->position().y - centre.y) + text->size().height / 2;
    return {kBoxSize.width * scale, std::max(kBoxSize.height * scale, 2 * reach + kFrameRoom * scale)};
}

// A wrapped text never ends on a line of one character: it takes one more from the line before.
Label* wrappedLabel(std::string_view text, int fontSize, Color color, float width) {
    Label* label = Label::create(GbkToUtf8::ConvertGBKToUtf8(text), fontSize);
    label->setTextColor(color);
    const TextLayout layout = layOutText(label->text(), label->style(), width);
    // Laid out without a width, the text breaks only where it has line breaks of its own; more
    // lines than that mean the width wrapped it.
    const bool wrapped = layout.lines.size() > layOutText(label->text(), label->style()).lines.size();
    if (wrapped && layout.lines.back().letters.size() == 1) {
        const TextLayout::Line& before = layout.lines[layout.lines.size() - 2];
        // Narrowing the width to just short of the last letter of the line before pushes that
        // letter down too: with its x at 270, the width becomes 269.5. A line of two letters is
        // left alone, since it would end up with one itself.
        if (before.letters.size() > 2) width = before.letters.back().x - kWrapSlack;
    }
    label->setSize({width, 0});
    return label;
}

}  // namespace

Pop_QX_Dialog::Pop_QX_Dialog(bool simple) : m_simple(simple) {
    setTouchPriority(TouchPriority::kMessageBox);
    setSwallowsTouches(!simple);
}

void Pop_QX_Dialog::onEnter() {
    // The base goes first, so that kZOrder is the order that stands, whatever the base sets.
    DialogBase::onEnter();
    setZOrder(kZOrder);
}

Pop_QX_Dialog* Pop_QX_Dialog::createOk(Object* owner, std::string_view text, Answer confirm) {
    Pop_QX_Dialog* box = openWithButtons(text);
    if (!box) return nullptr;
    box->addButton(kOkPicture, kOnlyButtonAt, 0, owner, std::move(confirm));
    box->QX_display(true);
    return box;
}

Pop_QX_Dialog* Pop_QX_Dialog::createOkAndCancel(Object* owner, std::string_view text, Answer confirm, Answer cancel,
                                                bool swap) {
    Pop_QX_Dialog* box = openWithButtons(text);
    if (!box) return nullptr;
    box->addButton(kOkPicture, kButtonAt[0], 0, owner, std::move(confirm));
    box->addButton(kCancelPicture, kButtonAt[1], 1, owner, std::move(cancel));
    // Needs both buttons in place, as it does nothing with fewer than two. Without a swap it gives
    // them the tags and places they already have.
    box->SetBtnMove(swap);
    box->QX_display(true);
    return box;
}

Pop_QX_Dialog* Pop_QX_Dialog::QX_createSimpleMsg(std::string_view text) {
    Pop_QX_Dialog* box = openSimple(kSimpleStaySeconds);
    if (!box) return nullptr;
    const Node* label = box->addMessage(text, kSimpleFontSize, kTextColor, kSimpleTextWidth, kToastAt);
    // Added after the label because its size depends on the label's; its order of -1 still puts it
    // behind.
    box->addBackground(sizeAround(label, kToastAt, kToastScale), kToastAt);
    box->QX_display(false);
    return box;
}

Pop_QX_Dialog* Pop_QX_Dialog::createPropMsg(std::string_view propText, std::string_view text) {
    Pop_QX_Dialog* box = openSimple(kSimpleStaySeconds);
    if (!box) return nullptr;
    box->addAt(wrappedLabel(propText, 23, {216, 108, 3}, kSimpleTextWidth), {568, 357});
    // A message up to 36 high stays centred. A higher one is lowered so that its top edge stays 18
    // above the centre: at 60 high it moves down by 60 / 2 - 18 = 12.
    Node* label = box->addMessage(text, kSimpleFontSize, {50, 108, 156}, kSimpleTextWidth, kScreenCentre);
    // Further lines grow downwards, away from the prop's name.
    label->setPositionY(kScreenCentre.y - std::max(0.0f, label->size().height / 2 - kSimpleFontSize));
    // Measured after the label has moved, so its lower edge counts. A message 90 high sits 27
    // lower and reaches 72 from the centre, which makes the box 2 * 72 + 82.5 = 226.5 high instead
    // of 183.
    box->addBackground(sizeAround(label, kScreenCentre, kPropScale));
    box->QX_display(false);
    return box;
}

Pop_QX_Dialog* Pop_QX_Dialog::createPayMsg() {
    Pop_QX_Dialog* box = openSimple(kPayStaySeconds);
    if (!box) return nullptr;
    box->addAt(Sprite::create("AlertMessage_PayBg.png"), kScreenCentre, 0, kBackgroundTag);
    box->addAt(Sprite::create("waiting_Icon.png"), {568, 340});
    box->addAt(Sprite::create("waiting_Pay.png"), {568, 265});
    box->QX_display(false);
    return box;
}

Pop_QX_Dialog* Pop_QX_Dialog::openWithButtons(std::string_view text) {
    auto* box = openDialog<Pop_QX_Dialog>(false);
    if (!box) return nullptr;
    box->addBackground(kBoxSize);
    // A long text is set smaller, until it clears the buttons.
    for (int fontSize = kBoxFontSize;; fontSize -= 2) {
        // Tries 30, 28 and so on down to 18. The text at 18 is kept even if it is still too high,
        // which is what ends the loop.
        Node* label = box->addMessage(text, fontSize, kTextColor, kBoxTextArea.width, kBoxTextAt);
        if (label->size().height <= kBoxTextArea.height || fontSize <= kSimpleFontSize) return box;
        label->removeFromParent();
    }
}

Pop_QX_Dialog* Pop_QX_Dialog::openSimple(float staySeconds) {
    // Has to come before the new box opens, or the new one would be found on the scene and
    // destroyed with the rest.
    RemovePopDialog();
    auto* box = openDialog<Pop_QX_Dialog>(true);
    if (!box) return nullptr;
    // The call only starts the fade, so the delay after it covers the fade and the moment beyond.
    // A toast is removed after 1.5 + 0.5 + 0.5 = 2.5 seconds and a pay notice after 1.5, the
    // pop-in included.
    box->runAction(act::sequence({act::delay(staySeconds), act::call([box] { fadeOut(box, kSimpleFadeSeconds); }),
                                  act::delay(kSimpleFadeSeconds + kSimpleGoneSeconds), act::removeSelf()}));
    return box;
}

void Pop_QX_Dialog::addBackground(Size size, Point centre) {
    addAt(Image::create("AlertSmallBG.png"), centre, -1, kBackgroundTag)->setSize(size);
}

Node* Pop_QX_Dialog::addMessage(std::string_view text, int fontSize, Color color, float width, Point position) {
    Label* label = addAt(wrappedLabel(text, fontSize, color, width), position);
    label->setName("Label_Message");
    // Kept as the label has it, after conversion to UTF-8, and not as the caller passed it.
    m_message = label->text();
    return label;
}

void Pop_QX_Dialog::addButton(std::string_view picture, Point position, int tag, Object* owner, Answer answer) {
    // Without an owner the box stands in for it, so the answer is still called. The owner is held
    // weakly and looked at only when the button is tapped, so it may go while the box is open.
    const auto press = [owner = WeakRef<Object>(owner ? owner : this), answer = std::move(answer)](MenuItem*) {
        if (owner && answer) {
            answer();
        } else {
            QX_DialogConfirm();
        }
    };
    Menu* button = Game_QX_Tools::Button(picture, position, press, tag);
    button->setTouchPriority(TouchPriority::kMessageBox);
    // The name follows the picture and not the place, so it stays with the same button after
    // SetBtnMove has changed the tags.
    button->childByTag(tag)->setName(picture == kOkPicture ? "Btn_Ok" : "Btn_Cancel");
    addChild(button);
}

std::vector<Pop_QX_Dialog*> Pop_QX_Dialog::openBoxes() {
    // Without a running scene there are no boxes, so closing does nothing and isHavePopDialog is
    // false.
    return runningScene() ? runningScene()->childrenOfType<Pop_QX_Dialog>() : std::vector<Pop_QX_Dialog*>{};
}

void Pop_QX_Dialog::RemovePopDialog() {
    // Goes through a list of its own, so boxes that leave the scene meanwhile do not disturb the
    // loop.
    for (Pop_QX_Dialog* box : openBoxes()) box->destroy();
}

void Pop_QX_Dialog::RemoveSimpleMsg() {
    for (Pop_QX_Dialog* box : openBoxes()) {
        if (box->m_simple) box->destroy();
    }
}

bool Pop_QX_Dialog::isHavePopDialog() {
    return !openBoxes().empty();
}

void Pop_QX_Dialog::QX_DialogConfirm() {
    Sound_QX_Helper::sharedEngine()->playClick();
    RemovePopDialog();
}

// A button's tag is its place, counted from the left.
void Pop_QX_Dialog::SetBtnMove(bool swap) {
    const std::vector<Menu*> buttons = childrenOfType<Menu>();
    if (buttons.size() != std::size(kButtonAt)) return;
    // Relies on the OK button coming first, as it was added first. With a swap it takes place 1,
    // at x 698, and Cancel takes 0, at 438. The places come from this order and not from the
    // current tags, so repeating a call changes nothing.
    int place = swap;
    for (Menu* button : buttons) {
        // The item inside is found by the menu's old tag, so it must be retagged before the menu
        // is.
        button->childByTag(button->tag())->setTag(place);
        button->setTag(place);
        button->setPosition(kButtonAt[place]);
        place = 1 - place;
    }
}

void Pop_QX_Dialog::QX_display(float scale, bool shadow) {
    if (shadow) addShadow();
    popIn(kSmallScale, scale, kPopSeconds);
}

void Pop_QX_Dialog::show() {
    popIn(0, 1, 0.2f);
}

void Pop_QX_Dialog::close() {
    // The box shrinks and removes itself only if beginClosing allows it; otherwise nothing is
    // started.
    if (beginClosing()) runAction(act::sequence({act::scaleTo(0.1f, 0, ease::expIn), act::removeSelf()}));
}
