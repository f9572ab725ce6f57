// Views that the finger drags. A drag that starts on a button inside one cancels the press.
#pragma once

#include "engine/widgets/Panel.h"

namespace engine {

// Shows a part of a larger content panel, to which its cells are added: view->content()->addChild(cell).
class ScrollView : public Panel {
public:
    enum class Direction { Vertical, Horizontal, None };

    ScrollView();

    Panel* content() const { return m_content; }
    void setDirection(Direction direction) { m_direction = direction; }
    Direction direction() const { return m_direction; }
    // Never less than the view's own size. The content's top left corner stays where it is.
    void setInnerSize(Size size);
    Size innerSize() const { return m_content->size(); }
    void setSize(Size size) override;

    // How far the content has moved from its start, the top or the left.
    float offset() const;
    float maxOffset() const;
    void scrollTo(float offset, float seconds = 0);
    // 0 is the start, 100 the end.
    void scrollToPercent(float percent, float seconds = 0) { scrollTo(maxOffset() * percent / 100, seconds); }

protected:
    Widget* makeCopy() const override { return copyScrolling(copyAs<ScrollView>()); }
    Widget* copyScrolling(ScrollView* copy) const;
    void copyChildrenTo(Widget& copy) const override;
    bool interceptTouch(TouchPhase phase, const Touch& touch) override;
    void drawTree(Renderer& renderer, const DrawState& own, const DrawState& passed) override;
    // The finger has let go, at so many points a second towards the end.
    virtual void settle(float velocity);
    virtual bool showsScrollBar() const { return true; }

private:
    void setOffset(float offset);
    float along(Point movement) const;
    void drawScrollBar(Renderer& renderer, const DrawState& state) const;

    Panel* m_content;
    Direction m_direction = Direction::Vertical;
    bool m_dragging = false;
    float m_velocity = 0;
    int64_t m_lastMoveMillis = 0;
};

// A scroll view that lines its items up, from the top or from the left.
class ListView : public ScrollView {
public:
    void addItem(Widget* item);
    void removeItem(size_t index);
    void removeAllItems();
    // Null beyond the end.
    Widget* item(size_t index) const;
    std::vector<Widget*> items() const { return content()->childrenOfType<Widget>(); }
    size_t itemCount() const { return items().size(); }
    void setGap(float gap);
    // Lines the items up again, after one has changed its size.
    virtual void arrange();

protected:
    Widget* makeCopy() const override;

private:
    float m_gap = 0;
};

// A horizontal list whose items are pages of its own size; it always comes to rest on one.
class PageView : public ListView {
public:
    PageView() { setDirection(Direction::Horizontal); }

    int currentPage() const { return m_page; }
    void scrollToPage(int page);
    // Hears every page that the view turns to.
    void setTurnListener(std::function<void(int page)> listener) { m_listener = std::move(listener); }
    void arrange() override;

protected:
    Widget* makeCopy() const override { return copyScrolling(copyAs<PageView>()); }
    void settle(float velocity) override;
    bool showsScrollBar() const override { return false; }

private:
    int m_page = 0;
    std::function<void(int)> m_listener;
};

}  // namespace engine
