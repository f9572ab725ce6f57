// The coins that fly from a catch to the seat's counter. They change no score: each landing is reported to the table.
#pragma once

#include "QX_GameView/coins/GoldIcon_QX_Sprite.h"
#include "QX_GameView/sprites/FactoryLayer.h"

class Fish_QX_Callback;

class GoldIcon_QX_Layer : public FactoryLayer<GoldIcon_QX_Sprite> {
public:
    static GoldIcon_QX_Layer* create(GameScene* scene) { return engine::make<GoldIcon_QX_Layer>(scene); }
    using FactoryLayer::FactoryLayer;

    void setFish_QX_Callback(Fish_QX_Callback* callback) { m_callback = callback; }

    // A catch of `count` times the multiple: a row or two of coins up to ten, a burst beyond.
    void fly(uint16_t seat, engine::Point from, int multiple, int count);
    // A single coin.
    void QX_flyScore(uint16_t seat, engine::Point from, int score);
    // What is still in the air.
    int64_t getTotalScore() const;

private:
    GoldIcon_QX_Sprite* getFreeIcon(uint16_t seat, int score);

    Fish_QX_Callback* m_callback = nullptr;
};
