// Base of every screen: it knows its scene, switches touch and the back key for itself and its layers, and changes
// to the next screen.
#pragma once

#include <string>

#include "foundation/ui/ViewLayer.h"

class GameScene;

class GameLayer : public ViewLayer {
public:
    explicit GameLayer(GameScene* scene) : m_scene(scene) {}

    GameScene* gameScene() const { return m_scene; }

    // Drops every touch handler and shows the scene of `next` from the next frame on.
    static void ReplaceMainGameLayer(GameLayer* next);

    // By file name, whatever the player's switches say; Sound_QX_Helper plays by number and heeds them.
    virtual void PlayBackMusic(const std::string& file);
    virtual void StopBackMusic();
    virtual void PlayEffect(const std::string& file);

    // For this layer and those of its direct children that are layers.
    virtual void SetAllTouchEnabled(bool enabled);
    virtual void SetAllKeypadDisabled();

    // Closes the scene's message boxes with their animation, or removes them at once.
    void RemovePopDialog(bool animated);

    // The usual answers to a message box: click and close.
    virtual void QX_DialogConfirm();
    virtual void QX_DialogCancel();

    void onExit() override;

private:
    GameScene* m_scene;  // Owns this layer.
};
