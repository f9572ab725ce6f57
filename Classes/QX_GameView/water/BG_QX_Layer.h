// The seabed under a table: its picture, the wipe to the next one behind the tide, and the jolts of big catches.
#pragma once

#include "QX_GameView/base/BaseView_QX_Layer.h"
#include "engine/render/PictureHold.h"

class BG_QX_Layer : public BaseView_QX_Layer {
public:
    static BG_QX_Layer* create(GameScene* scene) { return engine::make<BG_QX_Layer>(scene); }
    using BaseView_QX_Layer::BaseView_QX_Layer;

    void setNowBG(int number);
    // Has the picture that move() will uncover decoded on the worker meanwhile, and holds it.
    void setPrepBG(int number);
    // Loads it, decoded by now, and wipes it in.
    void move();
    // Its tag is its number.
    Node* getBGSprite() const { return m_seabed; }

    void ShakeScreen();
    // The bump of a bomb.
    void fixBombDown();

private:
    void moveFinish();

    Node* m_seabed = nullptr;
    int m_current = 0;
    int m_prepared = 0;
    // The seabeds that a tide brought, shown and to be shown: the table's first is held by the table.
    engine::PictureHold m_currentHold;
    engine::PictureHold m_preparedHold;
};
