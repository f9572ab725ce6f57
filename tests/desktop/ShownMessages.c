/* Preloaded into the game by its refusals' test in place of the desktop's message box: what a box would show to the
 * player is written on standard error as one line, "message box: TEXT", and taken as read. */
#include <stdint.h>
#include <stdio.h>

int SDL_ShowSimpleMessageBox(uint32_t flags, const char* title, const char* message, void* window) {
    (void)flags, (void)title, (void)window;
    fprintf(stderr, "message box: %s\n", message);
    return 0;
}
