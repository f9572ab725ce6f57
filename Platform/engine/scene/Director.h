// Runs the frames and holds the running scene. Scenes change at the start of the next frame; the old one exits
// before the new one enters.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

class Director {
public:
    static Director& instance();

    // With `crossFade` seconds the old scene's picture fades out over the new one.
    void replaceScene(Scene* scene, float crossFade = 0);
    // Null before the first frame. A scene is the running one from the moment it starts to enter.
    Scene* runningScene() const { return m_scene; }
    bool isInTransition() const { return m_entering || m_fadingScene; }
    // Whether another scene has been asked for and comes at the start of the next frame.
    bool hasNextScene() const { return m_nextScene != nullptr; }

    // While paused no timer or action advances; while the animation is stopped no frame runs at all.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    void setFrameInterval(float seconds) { m_frameInterval = seconds; }
    float frameInterval() const { return m_frameInterval; }

    // Ends the game with the next frame: the scene exits and the saves reach the disk.
    void end() { m_ending = true; }
    void cancelEnd() { m_ending = false; }
    bool hasEnded() const { return m_ended; }

    void atEndOfFrame(std::function<void()> function);

    // For the host: one frame's work, and its picture. `overlay` is the host's own, above the game.
    void tick(float seconds);
    void draw(Node* overlay = nullptr);

private:
    void switchScene();
    void advanceCrossFade(float seconds);
    void finishFrame();
    void shutDown();

    Ref<Scene> m_scene;
    Ref<Scene> m_nextScene;
    Ref<Scene> m_fadingScene;
    float m_nextFadeDuration = 0;
    float m_fadeDuration = 0;
    float m_fadeElapsed = 0;
    float m_frameInterval = 1.0f / 60;
    bool m_entering = false;
    bool m_paused = false;
    bool m_animating = true;
    bool m_ending = false;
    bool m_ended = false;
    std::vector<std::function<void()>> m_atEndOfFrame;
};

inline Scene* runningScene() {
    return Director::instance().runningScene();
}

}  // namespace engine
