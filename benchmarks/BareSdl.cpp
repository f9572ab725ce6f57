/*
 * Each call steps a clock by a fixed sixtieth of a second, copies the background over the target,
 * then works out all the sprites' corners on the processor and submits them in one geometry call.
 * That clock alone picks the picture and the angles, so real time does not affect them. Presenting
 * is left to the caller.
 */
#include "BareSdl.h"

#include <SDL.h>

#include "engine/render/Display.h"
#include "engine/render/Texture.h"

using namespace engine;

BareSdl::BareSdl() : m_animation(Pictures::animation("fish_clown")) {}

Point BareSdl::placeOf(int sprite) {
    // Rows of 25: sprite 299 is in column 24 of row 11, at (1096, 595).
    return {40 + sprite % 25 * 44, 45 + sprite / 25 * 50};
}

void BareSdl::drawFrame() {
    m_time += 1.0f / 60;
    SDL_Renderer* context = Display::context();
    SDL_Texture* background = Pictures::get(kBackground)->texture->handle();
    SDL_SetTextureBlendMode(background, SDL_BLENDMODE_NONE);
    SDL_RenderClear(context);
    SDL_RenderCopy(context, background, nullptr, nullptr);

    const auto& frames = m_animation->frames;
    // With a delay of 0.1, a time of 0.25 gives index 2; the remainder loops the cycle.
    const Picture& frame = *frames[static_cast<size_t>(m_time / m_animation->delay) % frames.size()];
    const Rect& source = frame.source;
    std::vector<SDL_Vertex> vertices;
    for (int sprite = 0; sprite < kSprites; ++sprite) {
        const float angle = toRadians(static_cast<float>(sprite) + m_time * kDegreesPerSecond);
        for (const Point corner : {Point{0, 0}, Point{1, 0}, Point{1, 1}, Point{0, 0}, Point{1, 1}, Point{0, 1}}) {
            const Point pixel{corner.x * source.width, corner.y * source.height};
            // Turning about the source's centre keeps that centre at placeOf().
            const Point place = placeOf(sprite) + (pixel - source.size().centre()).rotated(angle);
            vertices.push_back({{place.x, place.y},
                                {255, 255, 255, 255},
                                {(source.x + pixel.x) / static_cast<float>(frame.texture->width()),
                                 (source.y + pixel.y) / static_cast<float>(frame.texture->height())}});
        }
    }
    SDL_SetTextureBlendMode(frame.texture->handle(), SDL_BLENDMODE_BLEND);
    // Without indices, SDL takes each three vertices as a triangle, hence six per sprite.
    SDL_RenderGeometry(context, frame.texture->handle(), vertices.data(), static_cast<int>(vertices.size()), nullptr,
                       0);
}
