/*
 * Runs each frame in a fixed order: a due ending or scene change first, then the cross-fade, the
 * actions and the timers, and last the work put off to the frame's end. A scene change exits the
 * old scene and enters the new one within one tick. With a fade, the old scene stays alive to be
 * drawn over the new one, and the transition finishes when the fade runs out.
 */
#include "engine/scene/Director.h"

#include "engine/core/ThreadTime.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/FrameTime.h"
#include "engine/storage/Files.h"
#include "engine/storage/UserDefaults.h"

namespace engine {

Director& Director::instance() {
    static auto* director = new Director;
    return *director;
}

void Director::replaceScene(Scene* scene, float crossFade) {
    m_nextScene = scene;
    m_nextFadeDuration = crossFade;
}

void Director::atEndOfFrame(std::function<void()> function) {
    m_atEndOfFrame.push_back(std::move(function));
}

void Director::tick(float seconds) {
    FrameTime::began();
    if (m_ending && !m_ended) shutDown();
    if (m_ended || !m_animating) return;
    if (m_nextScene) switchScene();
    if (!m_paused) {
        advanceCrossFade(seconds);
        Node::advanceAllActions(seconds);
        Scheduler::instance().update(seconds);
    }
    finishFrame();
}

void Director::switchScene() {
    // Emptied before anything enters, so that a scene asked for during enter() waits for the next
    // tick.
    const Ref<Scene> next = std::exchange(m_nextScene, nullptr);
    m_fadeDuration = m_nextFadeDuration;
    m_fadeElapsed = 0;
    if (m_scene) {
        m_scene->exit();
        m_scene->cleanUp();
    }
    m_fadingScene = m_fadeDuration > 0 ? m_scene : Ref<Scene>();
    // The old screen dies before the new one enters, so that its destructors cannot undo the new one's set-up.
    Ref<Scene> old = std::exchange(m_scene, next);
    // Frees the old scene unless the fade still holds it.
    old = nullptr;
    ReleasePool::drain();

    if (!m_fadingScene) Texture::screenChanged();
    m_entering = true;
    m_scene->enter();
    m_entering = false;
    if (!m_fadingScene) m_scene->finishTransition();
}

void Director::advanceCrossFade(float seconds) {
    if (!m_fadingScene || (m_fadeElapsed += seconds) < m_fadeDuration) return;
    m_fadingScene = nullptr;
    Texture::screenChanged();
    m_scene->finishTransition();
}

void Director::finishFrame() {
    // The list is swapped out first: a function added by one of these runs at the next frame's
    // end.
    for (const auto& function : std::exchange(m_atEndOfFrame, {})) function();
    ReleasePool::drain();
    UserDefaults::flush();
    Files::endFrame();
}

void Director::shutDown() {
    m_ended = true;
    if (m_scene) m_scene->exit();
    finishFrame();
    Files::syncSaves();
}

void Director::draw(Node* overlay) {
    const double began = threadMillis();
    Renderer& renderer = Renderer::instance();
    renderer.beginFrame();
    if (m_scene) m_scene->visit(renderer, {});
    if (m_fadingScene) {
        // A quarter of the way through the fade, the old scene is drawn at 0.75.
        renderer.drawAsOne([&] { m_fadingScene->visit(renderer, {}); }, 1 - m_fadeElapsed / m_fadeDuration);
    }
    if (overlay) overlay->visit(renderer, {});
    renderer.endFrame();
    FrameTime::drew(threadMillis() - began);
}

}  // namespace engine
