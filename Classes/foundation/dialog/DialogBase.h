// Base of the modal dialogs: it takes every touch, dims the screen behind it, pops in and shrinks away.
//
//     void Example_QX_Dialog::onEnter() {
//         DialogBase::onEnter();
//         if (!QX_setJsonFile("Tidelorn_Example.json")) return;
//         onTap("Btn_Close", [this] { destroy(); });
//         QX_display(true);
//     }
#pragma once

#include "foundation/dialog/LayoutLayer.h"
#include "foundation/dialog/OpenDialog.h"

class DialogBase : public LayoutLayer {
public:
    // Entering puts a dialog here, whatever it was added at; one that must lie higher sets its z-order afterwards.
    static constexpr int kZOrder = 100;
    static constexpr int kShadowTag = 39033;

    DialogBase();

    void onEnter() override;
    void onExit() override;
    bool touchBegan(const engine::Touch&) override { return true; }
    void setZOrder(int zOrder) override;

    virtual void QX_display(bool shadow);

    // Stops taking touches and leaves after a short animation.
    virtual void destroy();
    bool isClosing() const { return m_closing; }

    // The shadow is the dialog's sibling, so that it does not scale with it. A dialog has at most one.
    void addShadow();
    void removeShadow();
    Node* shadow() const { return m_shadow.get(); }

    // Pops each child of the node in.
    static void breakOut(Node* node, float seconds);

protected:
    void popIn(float fromScale, float toScale, float seconds);

    // False when the dialog is closing already.
    bool beginClosing();

private:
    engine::WeakRef<Node> m_shadow;
    bool m_closing = false;
};
