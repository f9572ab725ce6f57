// One banner in the middle of the table: a boss, the tide, a special event or a chest. It removes itself afterwards.
#pragma once

#include "engine/scene/Layer.h"

class Notice_QX_Layer : public engine::Layer {
public:
    // It joins the parent.
    static Notice_QX_Layer* create(Node* parent);

    // Only the boss of a room is announced.
    void taskNotice(int kind, int seconds);
    void tideNotice();
    void specialNotice();
    // Kind 1 shows the fish and kind 4 the value.
    void chestNotice(int kind, int seconds, int fishKind, int value);

private:
    // Unrolls a ribbon, on which the picture then fades in.
    void unroll(std::string_view picture, float rise, float scale);
    void removeNotice();

    Node* m_ribbon = nullptr;
    Node* m_shine = nullptr;
};
