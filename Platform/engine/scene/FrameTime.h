// What the game's thread has spent on the frame under way, for work that may go over a few frames and so takes only
// what is left of one.
#pragma once

namespace engine {

class FrameTime {
public:
    // What is left of `budgetMs` of the game's thread's processor time for this frame, after what its work has taken
    // so far and what drawing and finishing or presenting the last frame's picture took: negative when nothing is.
    static double msLeft(double budgetMs);

    // A frame's work begins; some of its picture was drawn, finished or presented in so many milliseconds.
    static void began();
    static void drew(double ms);

    // The frame under way, counted from 1 at the first: what the window's trace numbers its lines by.
    static long frame();
};

}  // namespace engine
