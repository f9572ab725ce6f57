/*
 * Reads an emitter's description from a property list, then emits, moves, ages and draws its
 * particles. A description is parsed once per file name and shared as a constant by the systems
 * that use it, so state that changes stays in the system and its particles. Creation only sets
 * what is owed. Entering the running scene schedules the update, which emits, moves and discards
 * in that order, and finishes once emission has stopped and no particle is left. Drawing reads
 * what the last update left and changes nothing.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <sstream>

#include "engine/render/Renderer.h"
#include "engine/storage/PropertyList.h"

namespace engine {

struct ParticleRecipe {
    // A value and its random spread either way.
    using Spread = std::array<float, 2>;
    using Rgba = std::array<float, 4>;

    // With an animation, this is its first frame, so a recipe that was read successfully has a
    // picture either way.
    const Picture* picture = nullptr;
    const Animation* animation = nullptr;
    float burst = 0, rate = 0, duration = 0, drag = 0, fadeIn = 0, fadeOut = 0, additive = 0;
    // The default angle, 90 give or take 180, covers the full circle. A negative first value in
    // endSize means that a particle keeps its start size.
    Spread life{1}, angle{90, 180}, speed{}, spin{}, rotation{}, startSize{32}, endSize{-1};
    std::array<float, 2> area{}, gravity{};
    Rgba startColor{1, 1, 1, 1}, endColor{};
};

namespace {

constexpr size_t kMostParticles = 1000;

std::optional<ParticleRecipe> readRecipe(std::string_view file) {
    const auto list = readPropertyList(file);
    if (!list) return std::nullopt;
    const auto text = [&list](const char* key) { return (*list)[key].isString() ? (*list)[key].asString() : ""; };
    const auto read = [&text](const char* key, std::span<float> values) {
        std::istringstream numbers(text(key));
        float number = 0;
        // Stops at the first thing that is not a number and leaves the remaining values as they
        // were. For speed, "300 50" gives 250 to 350, while "300" keeps the spread of 0.
        for (size_t i = 0; i < values.size() && numbers >> number; ++i) values[i] = number;
    };

    ParticleRecipe recipe;
    if (!text("animation").empty()) recipe.animation = Pictures::animation(text("animation"));
    recipe.picture = recipe.animation ? recipe.animation->frames[0] : Pictures::get(text("picture"));
    if (!recipe.picture) return std::nullopt;
    const std::pair<const char*, std::span<float>> fields[] = {{"burst", {&recipe.burst, 1}},
                                                               {"rate", {&recipe.rate, 1}},
                                                               {"duration", {&recipe.duration, 1}},
                                                               {"drag", {&recipe.drag, 1}},
                                                               {"fadeIn", {&recipe.fadeIn, 1}},
                                                               {"fadeOut", {&recipe.fadeOut, 1}},
                                                               {"additive", {&recipe.additive, 1}},
                                                               {"life", recipe.life},
                                                               {"angle", recipe.angle},
                                                               {"speed", recipe.speed},
                                                               {"spin", recipe.spin},
                                                               {"rotation", recipe.rotation},
                                                               {"startSize", recipe.startSize},
                                                               {"endSize", recipe.endSize},
                                                               {"area", recipe.area},
                                                               {"gravity", recipe.gravity},
                                                               {"startColor", recipe.startColor}};
    for (const auto& [key, values] : fields) read(key, values);
    // Must come after startColor is read and before endColor is: channels that the file leaves out
    // then stay constant over a particle's life.
    recipe.endColor = recipe.startColor;
    read("endColor", recipe.endColor);
    return recipe;
}

const ParticleRecipe* recipeOf(std::string_view file) {
    // Systems keep bare pointers to these recipes. Map entries do not move when others are added,
    // and the map is never destroyed, so the pointers stay valid. A file that failed is remembered
    // as well and is not read again.
    static auto* recipes = new std::map<std::string, std::optional<ParticleRecipe>, std::less<>>;
    auto found = recipes->find(file);
    if (found == recipes->end()) found = recipes->emplace(file, readRecipe(file)).first;
    return found->second ? &*found->second : nullptr;
}

// Particles have their own generator: decoration must not shift the game's luck.
float vary(const ParticleRecipe::Spread& spread) {
    static std::minstd_rand generator;
    return spread[0] + spread[1] * std::uniform_real_distribution<float>(-1, 1)(generator);
}

}  // namespace

ParticleSystem* ParticleSystem::create(std::string_view file) {
    auto* system = make<ParticleSystem>();
    system->m_recipe = file.empty() ? nullptr : recipeOf(file);
    // update() uses the recipe without a check while emitting, so a system without one must not
    // emit. It finishes in its first update, which leaves the creator time to set a callback.
    system->m_emitting = system->m_recipe != nullptr;
    system->m_owed = system->m_recipe ? system->m_recipe->burst : 0;
    return system;
}

void ParticleSystem::runningChanged() {
    if (isRunning()) schedule(&ParticleSystem::update);
}

void ParticleSystem::emit() {
    const ParticleRecipe& recipe = *m_recipe;
    // Drawn ahead of the rest because the end size may have to repeat this very value.
    const float startSize = vary(recipe.startSize);
    m_particles.push_back({.position = {vary({0, recipe.area[0]}), vary({0, recipe.area[1]})},
                           .velocity = Point(vary(recipe.speed), 0).rotated(toRadians(vary(recipe.angle))),
                           .emitterPosition = position(),
                           .age = 0,
                           .life = vary(recipe.life),
                           .startSize = startSize,
                           .endSize = recipe.endSize[0] < 0 ? startSize : vary(recipe.endSize),
                           .rotation = vary(recipe.rotation),
                           .spin = vary(recipe.spin)});
}

void ParticleSystem::update(float seconds) {
    if (m_emitting) {
        // Fractions carry over: a rate of 30 at 60 updates a second adds 0.5 each time, so one
        // particle appears every second update. What exceeds the free room is dropped, not
        // postponed: with 990 alive and 25 owed, 10 remain owed.
        m_owed = std::min(m_owed + m_recipe->rate * seconds, static_cast<float>(kMostParticles - m_particles.size()));
        for (; m_owed >= 1; --m_owed) emit();
        m_elapsed += seconds;
        // Tested after emitting, so a duration of 0 still releases the burst in one update. A
        // negative duration lasts until stopEmitting().
        m_emitting = m_recipe->duration < 0 || m_elapsed < m_recipe->duration;
    }
    for (Particle& particle : m_particles) {
        particle.velocity += Point{m_recipe->gravity[0], m_recipe->gravity[1]} * seconds;
        // The floor of 0 keeps a long step from reversing the motion: a drag of 4 over 0.5 seconds
        // would otherwise give a factor of -1.
        particle.velocity = particle.velocity * std::max(1 - m_recipe->drag * seconds, 0.0f);
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
        particle.age += seconds;
    }
    // This also discards a particle whose random life came out as zero or less, before it is ever
    // drawn, so draw() can divide by the life.
    std::erase_if(m_particles, [](const Particle& particle) { return !(particle.age < particle.life); });
    if (m_emitting || !m_particles.empty()) return;

    unschedule(&ParticleSystem::update);
    // The callback is taken out before it is called, so entering the scene again does not repeat
    // it, and one that it sets itself is kept.
    if (const auto onFinish = std::exchange(m_onFinish, {})) onFinish();
    if (m_removesItself) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const DrawState& state) {
    // Asked what it draws (Renderer::texturesDrawnBy), it names what its particles show whether any are out or not:
    // one that has not begun, or waits between its bursts, shows them soon, and the dialog that it stands in waits
    // for them with the rest of what it shows.
    if (renderer.isCollecting()) {
        if (!m_recipe) return;
        if (m_recipe->animation) {
            for (const Picture* frame : m_recipe->animation->frames) renderer.draw(state, *frame, {0, 0, 1, 1});
        } else {
            renderer.draw(state, *m_recipe->picture, {0, 0, 1, 1});
        }
        return;
    }
    for (const Particle& particle : m_particles) {
        const ParticleRecipe& recipe = *m_recipe;
        const float share = particle.age / particle.life;
        const auto channel = [&](size_t i) { return mix(recipe.startColor[i], recipe.endColor[i], share); };
        // Both fades are fractions of the life, and the smaller factor wins. With a fadeIn of 0.2,
        // a particle at 0.1 of its life has half its opacity.
        const float fade = std::min({1.0f, recipe.fadeIn > 0 ? share / recipe.fadeIn : 1,
                                     recipe.fadeOut > 0 ? (1 - share) / recipe.fadeOut : 1});
        // Adding back the node's movement since emission cancels it: emitted at x 100 with the
        // node now at 130, the particle shifts by -30.
        const Point place = particle.position + (m_leavesTrail ? particle.emitterPosition - position() : Point{});
        // The axis holds size and rotation together: its length is the particle's width, and the
        // transform below scales a picture one unit wide by it.
        const Point axis =
            Point(mix(particle.startSize, particle.endSize, share), 0).rotated(-toRadians(particle.rotation));
        const DrawState look{state.toScreen * Transform{axis.x, axis.y, -axis.y, axis.x, place.x, place.y},
                             state.red * channel(0), state.green * channel(1), state.blue * channel(2),
                             state.alpha * channel(3) * fade};

        const Picture* picture = recipe.picture;
        if (const Animation* animation = recipe.animation) {
            // Its life shifts each particle's frames, so that they do not all turn in step.
            const auto frame = static_cast<size_t>(particle.age / animation->delay + particle.life * 1000);
            // With 8 frames, a delay of 0.1 and a life of 1.25, an age of 0.35 gives 1253, hence
            // frame 5. Particles with equal lives get equal shifts.
            picture = animation->frames[frame % animation->frames.size()];
        }
        // Size means width, and height follows the picture's proportions: at size 40, a 64 by 32
        // picture is drawn 40 by 20, centred on the particle.
        const float height = picture->size().height / picture->size().width;
        renderer.draw(look, *picture, {-0.5f, -height / 2, 1, height}, {.additive = recipe.additive != 0});
    }
}

}  // namespace engine
