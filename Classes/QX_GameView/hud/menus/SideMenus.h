// The two menus at the table's sides, which slide out of the way, and the four panels that pop out of them.
// It moves and fills their widgets; their taps go to the interface.
#pragma once

#include <array>

#include "foundation/ui/ObservingLayer.h"

class SideMenus : public ObservingLayer {
public:
    enum class Panel { Speed, Submarine, Torpedo, Welfare };

    explicit SideMenus(Node* layout) : m_layout(layout) {}
    void onEnter() override;

    void showLeftInfo(bool show);
    void showRightInfo(bool show);
    void toggle(Panel panel) { setOpen(panel, !m_open[static_cast<int>(panel)]); }
    void closePanels();

    // From 0.
    void showSpeed(int speed);
    void updateCounts();

private:
    void setOpen(Panel panel, bool open);
    void slide(const std::string& side, bool show, float x);
    void fitWelfarePanel();

    Node* m_layout;
    std::array<bool, 4> m_open{};
};
