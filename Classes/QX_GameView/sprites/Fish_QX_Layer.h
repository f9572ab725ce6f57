// Shows the fish of the simulation: makes or reuses a sprite for each, with its shadow and its decoration, and lets
// go of it when the fish has left or its death has been played. "FreeFish" is then posted with the Fish_QX_Sprite*.
#pragma once

#include "QX_GameView/sprites/FactoryLayer.h"
#include "QX_GameView/sprites/Fish_QX_Sprite.h"

class Fish_QX_Callback;

class Fish_QX_Layer : public FactoryLayer<Fish_QX_Sprite> {
public:
    static Fish_QX_Layer* create(GameScene* scene) { return engine::make<Fish_QX_Layer>(scene); }
    using FactoryLayer::FactoryLayer;

    void setCallback(Fish_QX_Callback* callback) { m_callback = callback; }
    void onEnter() override;
    void onExit() override;

    // Null when the fish's track or type is unknown.
    Fish_QX_Sprite* QX_createFish(const FishSpace::Fish_QX_Base* fish);
    // A further sprite for a fish that already swims, starting where it now is: a fish sprite or else a TaskSprite.
    Fish_QX_Sprite* createTask(const FishSpace::Fish_QX_Base* fish, bool fishSprite, bool batched, bool freeOld);
    Fish_QX_Sprite* createTaskFish(const FishSpace::Fish_QX_Base* fish, engine::Sprite* decoration, float spin);

    // A dying fish is left to finish its death.
    void QX_freeFish(const FishSpace::Fish_QX_Base* fish) { QX_freeFish(fish->mainId(), fish->memberIndex()); }
    void QX_freeFish(int mainId, int memberIndex);
    // After every step: frees the sprites that are done, faulty, or were taken off the screen.
    void QX_freeFish();
    void freeObject(Fish_QX_Sprite* sprite);
    void freeAllFish();
    // Frees the fish that the tide, which comes from the right, has reached.
    void tideFreeFish(engine::Point front);

    // The fish in play are activeObjects(); no shadow is among them.
    Fish_QX_Sprite* findFish(int mainId, int memberIndex) const;
    std::vector<Fish_QX_Sprite*> findFish(int mainId) const;
    std::vector<Fish_QX_Sprite*> findTaskFish(int specialKind) const;

    void bulletHit(Fish_QX_Sprite* sprite);
    // A lightning fish that was killed strikes all the others.
    void taskFinish(int specialKind, int mainId, int memberIndex);

    // Whether a task fish of this kind is several sprites under one main id.
    static bool CheckManyFishCom(int kind);

private:
    engine::Node* getFishBatchByFish(const FishSpace::Fish_QX_Base& fish);
    bool putOnTable(Fish_QX_Sprite* sprite, const FishSpace::Fish_QX_Base& fish, bool batched);
    void start(Fish_QX_Sprite* sprite);
    void addFish_QX_Task(Fish_QX_Sprite* sprite);
    void decorate(Fish_QX_Sprite* sprite, engine::Sprite* decoration, float spin, bool raise);
    void changeZorder(Fish_QX_Sprite* sprite, bool decorationBelow, bool raise);
    void freeTaskFish(Fish_QX_Sprite* sprite);
    void releaseFish(Fish_QX_Sprite* sprite);
    void announceFreed(Fish_QX_Sprite* sprite);
    void shiftFish(const Fish_QX_Sprite* sprite);
    void startLightning(engine::Point from, engine::Point to);
    void UpdateBossScore();

    Fish_QX_Callback* m_callback = nullptr;
};
