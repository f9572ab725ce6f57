/*
 * Draws a captioned button and a check box on top of Image. The caption and icon are child nodes
 * looked up by name when needed, not kept in fields, so arrangeCaption copes with either of them
 * being absent. It rewrites the caption's whole style from m_textStyle, so a style set on the
 * label directly lasts only until the next arrangement. The draw methods just choose a picture;
 * Image::drawPicture applies the size and flips.
 */
#include "engine/widgets/Button.h"

#include "engine/widgets/Label.h"

namespace engine {
namespace {

constexpr std::string_view kCaptionName = "button.caption";
constexpr std::string_view kIconName = "button.icon";

// As shares of the button's height.
constexpr float kIconSize = 0.66f;
constexpr float kSideMargin = 0.22f;
constexpr float kCaptionLift = 0.03f;

constexpr float kPressedScale = 0.95f;
constexpr float kPressedShade = 0.85f;
constexpr Color kSpentOutline{60, 66, 76};

// A match that is not a direct child of the parent counts as none.
template <typename T>
T* childNamed(const Node& parent, std::string_view name) {
    T* found = parent.find<T>(name);
    return found && found->parent() == &parent ? found : nullptr;
}

DrawState sunk(DrawState state, Point centre) {
    // Scaling alone would pull the button towards its local origin, and the shift puts the centre
    // back. With the centre at x = 100 the shift is 5, and 100 * 0.95 + 5 is 100 again.
    const Point shift = centre * (1 - kPressedScale);
    state.toScreen = state.toScreen * Transform{kPressedScale, 0, 0, kPressedScale, shift.x, shift.y};
    state.red *= kPressedShade;
    state.green *= kPressedShade;
    state.blue *= kPressedShade;
    return state;
}

}  // namespace

Button* Button::create(std::string_view picture) {
    auto* button = make<Button>();
    button->setPicture(picture);
    return button;
}

void Button::setPressedPicture(std::string_view name) {
    m_pressedPicture = Pictures::get(name);
}

void Button::setDisabledPicture(std::string_view name) {
    m_disabledPicture = Pictures::get(name);
}

// Made on first use and found by its name afterwards. text() looks it up itself, so that asking
// does not create a label.
Label* Button::caption() {
    if (auto* label = childNamed<Label>(*this, kCaptionName)) return label;
    auto* label = make<Label>();
    label->setName(std::string(kCaptionName));
    addChild(label);
    return label;
}

void Button::setText(std::string_view text) {
    caption()->setText(text);
    arrangeCaption();
}

std::string Button::text() const {
    const auto* label = childNamed<Label>(*this, kCaptionName);
    return label ? label->text() : "";
}

void Button::setTextStyle(const TextStyle& style) {
    m_textStyle = style;
    arrangeCaption();
}

void Button::setIcon(std::string_view picture) {
    removeChild(childNamed<Image>(*this, kIconName));
    if (!picture.empty()) addAt(Image::create(picture), {})->setName(std::string(kIconName));
    arrangeCaption();
}

void Button::setSize(Size size) {
    Image::setSize(size);
    arrangeCaption();
}

void Button::setBright(bool bright) {
    Image::setBright(bright);
    arrangeCaption();
}

void Button::arrangeCaption() {
    const Rect box = localBounds();
    // With a disabled picture of its own the button keeps the caption's outline and a bright icon.
    const bool spent = !isBright() && !m_disabledPicture;
    auto* icon = childNamed<Image>(*this, kIconName);
    auto* label = childNamed<Label>(*this, kCaptionName);
    const float iconWidth = icon ? box.height * kIconSize : 0;
    if (label) {
        TextStyle style = m_textStyle;
        if (spent) style.outlineColor = kSpentOutline;
        label->setStyle(style);
        // In a box 300 wide and 100 high with an icon, the caption gets 300 - 44 - 66 = 190.
        label->setMaxWidth(box.width - 2 * kSideMargin * box.height - iconWidth);
    }
    const float textWidth = label ? label->size().width : 0;
    const float gap = icon && textWidth > 0 ? 4 : 0;
    // A caption 100 wide beside that icon makes a row of 66 + 4 + 100 = 170, starting 85 left of
    // the centre. From there the icon's middle is at 33 and the caption's at 120.
    const Point left = box.centre() + Point{-(iconWidth + gap + textWidth) / 2, box.height * kCaptionLift};
    if (label) label->setPosition(left + Point{iconWidth + gap + textWidth / 2, 0});
    if (!icon) return;
    icon->fitInto({iconWidth, iconWidth});
    icon->setPosition(left + Point{iconWidth / 2, 0});
    icon->setBright(!spent);
}

Widget* Button::makeCopy() const {
    auto* copy = copyAs<Button>();
    copy->m_pressedPicture = m_pressedPicture;
    copy->m_disabledPicture = m_disabledPicture;
    copy->m_textStyle = m_textStyle;
    return copy;
}

void Button::draw(Renderer& renderer, const DrawState& state) {
    // Not being bright wins over being pressed. Without a special picture the normal one is drawn,
    // grey when not bright.
    const Picture* special = !isBright() ? m_disabledPicture : isPressed() ? m_pressedPicture : nullptr;
    drawPicture(renderer, state, special ? special : picture(), !special && !isBright());
}

void Button::drawTree(Renderer& renderer, const DrawState& own, const DrawState& passed) {
    if (!isPressed() || m_pressedPicture) return Image::drawTree(renderer, own, passed);
    Image::drawTree(renderer, sunk(own, localBounds().centre()), sunk(passed, localBounds().centre()));
}

void CheckBox::setMarkPicture(std::string_view name) {
    m_mark = Pictures::get(name);
}

void CheckBox::setCheckedPicture(std::string_view name) {
    m_checkedPicture = Pictures::get(name);
}

Widget* CheckBox::makeCopy() const {
    auto* copy = copyAs<CheckBox>();
    copy->m_mark = m_mark;
    copy->m_checkedPicture = m_checkedPicture;
    copy->m_listener = m_listener;
    copy->m_checked = m_checked;
    return copy;
}

void CheckBox::tapped() {
    m_checked = !m_checked;
    // The copy keeps the function alive if the listener replaces itself or deletes the box during
    // the call. m_checked is already changed, so isChecked() agrees with the argument.
    if (const auto listener = m_listener) listener(m_checked);
}

void CheckBox::draw(Renderer& renderer, const DrawState& state) {
    drawPicture(renderer, state, m_checked && m_checkedPicture ? m_checkedPicture : picture(), !isBright());
    if (m_checked) drawPicture(renderer, state, m_mark, !isBright());
}

}  // namespace engine
