// The lighter dialog base, for the pages of the store, the VIP dialog and the activities: a layout without a shadow
// or a pop-in. Only its widgets take touches; the rest reach what lies behind.
#pragma once

#include "foundation/dialog/LayoutLayer.h"
#include "foundation/dialog/OpenDialog.h"

namespace Vaskel {

class Studio_QX_Layer : public LayoutLayer {
public:
    // Follows first children only, from the layout's root or from the given node. Null when the name is not met.
    Node* getChild(std::string_view name) const { return getChild(root(), name); }
    static Node* getChild(const Node* from, std::string_view name);

    // With touch enabled, a blocking layer ranks with the dialogs and swallows what it claims.
    void setBlock(bool block);

    void registerWithTouchDispatcher() override;
    bool touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;

private:
    bool m_block = false;
};

}  // namespace Vaskel
