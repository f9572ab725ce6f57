// An emitter described by a property list (docs/content.md). Its particles move with the node.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

struct ParticleRecipe;

class ParticleSystem : public Node {
public:
    // Never null: without a usable file the system is empty and finishes at once.
    static ParticleSystem* create(std::string_view file = {});

    void setAutoRemoveOnFinish(bool removes) { m_removesItself = removes; }
    // Called once, when the emitter has stopped and its last particle is gone.
    void setFinishCallback(std::function<void()> callback) { m_onFinish = std::move(callback); }
    // Particles already emitted stay where they are when the node moves.
    void setLeavesTrail(bool leaves) { m_leavesTrail = leaves; }
    void stopEmitting() { m_emitting = false; }
    size_t particleCount() const { return m_particles.size(); }

protected:
    void runningChanged() override;
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    struct Particle {
        Point position, velocity, emitterPosition;
        float age, life, startSize, endSize, rotation, spin;
    };

    void update(float seconds);
    void emit();

    const ParticleRecipe* m_recipe = nullptr;
    std::vector<Particle> m_particles;
    std::function<void()> m_onFinish;
    float m_elapsed = 0;
    float m_owed = 0;  // Particles due but not yet emitted.
    bool m_emitting = true;
    bool m_removesItself = false;
    bool m_leavesTrail = false;
};

}  // namespace engine
