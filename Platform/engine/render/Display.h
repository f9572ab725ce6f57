// The window and its OpenGL drawing context. Whoever draws without having opened one gets an unseen window of the
// design size, so that tests and the driver need no display.
#pragma once

#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class Display {
public:
    // Gives the reason of a failure; empty for success.
    static std::string openWindow(const std::string& title, bool fullScreen);
    static SDL_Window* window();
    static SDL_Renderer* context();
    // Shows what was drawn.
    static void present();
};

}  // namespace engine
