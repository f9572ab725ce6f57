// A touchable picture with an optional icon and caption, which it keeps centred side by side. Pressed, it sinks and
// darkens, or shows its pressed picture; when not bright it is grey, or shows its disabled picture.
#pragma once

#include "engine/render/TextStyle.h"
#include "engine/widgets/Image.h"

namespace engine {

class Label;

class Button : public Image {
public:
    static Button* create(std::string_view picture = {});
    Button() { setTouchable(true); }

    void setPressedPicture(std::string_view name);
    void setDisabledPicture(std::string_view name);
    // What it shows while it is not bright, or null: then it is drawn grey.
    const Picture* disabledPicture() const { return m_disabledPicture; }
    void setText(std::string_view text);
    std::string text() const;
    void setTextStyle(const TextStyle& style);
    // An empty name removes the icon.
    void setIcon(std::string_view picture);
    void setSize(Size size) override;
    void setBright(bool bright) override;

protected:
    Widget* makeCopy() const override;
    void draw(Renderer& renderer, const DrawState& state) override;
    void drawTree(Renderer& renderer, const DrawState& own, const DrawState& passed) override;

private:
    Label* caption();
    void arrangeCaption();

    const Picture* m_pressedPicture = nullptr;
    const Picture* m_disabledPicture = nullptr;
    TextStyle m_textStyle;
};

// A picture that a tap ticks and unticks.
class CheckBox : public Image {
public:
    CheckBox() { setTouchable(true); }

    // Drawn over the box while it is ticked.
    void setMarkPicture(std::string_view name);
    // Drawn instead of the box while it is ticked.
    void setCheckedPicture(std::string_view name);
    // Does not call the listener.
    void setChecked(bool checked) { m_checked = checked; }
    bool isChecked() const { return m_checked; }
    void setChangeListener(std::function<void(bool checked)> listener) { m_listener = std::move(listener); }

protected:
    Widget* makeCopy() const override;
    void tapped() override;
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    const Picture* m_mark = nullptr;
    const Picture* m_checkedPicture = nullptr;
    std::function<void(bool)> m_listener;
    bool m_checked = false;
};

}  // namespace engine
