/*
 * Translates SDL's mouse and keyboard events into calls on the event hub. The left button acts as
 * a single touch, and positions go from window units through pixels to design units. Whether
 * something has the text focus decides if a paste is taken, which held keys repeat and whether SDL
 * composes text.
 */
#include "engine/app/detail/WindowInput.h"

#include <SDL.h>

#include "engine/app/Display.h"
#include "engine/app/Window.h"
#include "engine/input/EventHub.h"

namespace engine {
namespace {

Vec2 toDesign(int mouseX, int mouseY) {
    const Viewport viewport = display().viewport();
    const Vec2 mouse{static_cast<float>(mouseX), static_cast<float>(mouseY)};
    // Takes off the letterbox bars before scaling: with a bar of 50 pixels below a picture 900
    // high, a pixel 500 up lies at (500 - 50) / 900, half the design's height. A point on a bar
    // falls outside the design and is not clamped.
    const Vec2 pixel = display().window()->toPixels(mouse) - viewport.pixels.origin();
    return viewport.design.at(pixel.x / viewport.pixels.width, pixel.y / viewport.pixels.height);
}

Key toKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return Key::Control;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        default: return Key::Other;
    }
}

void pressKey(const SDL_KeyboardEvent& event) {
    const Key key = toKey(event.keysym.sym);
    const bool editing = events().textFocus() != nullptr;
    // While editing, Ctrl+V arrives as typed text and not as a key. Other held keys repeat only
    // while editing, so that Backspace goes on deleting, but Back and Return still act once for
    // each press.
    if (editing && event.keysym.sym == SDLK_v && (event.keysym.mod & KMOD_CTRL)) {
        events().typeText(display().clipboardText());
    } else if (!event.repeat || (editing && key != Key::Back && key != Key::Return)) {
        events().keyDown(key);
    }
}

void scroll(const SDL_MouseWheelEvent& event) {
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    // Vertical movement wins, with its sign turned: one notch away from the user, +1, becomes -1.
    // Sideways movement counts only when there is no vertical part.
    const float notches = event.preciseY != 0 ? -event.preciseY : event.preciseX;
    events().scrollWheel(notches, toDesign(x, y));
}

}  // namespace

void forwardInput(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                events().touchDown(toDesign(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                events().touchUp(toDesign(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.state & SDL_BUTTON_LMASK)
                events().touchMove(toDesign(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEWHEEL: scroll(event.wheel); break;
        case SDL_KEYDOWN: pressKey(event.key); break;
        case SDL_KEYUP: events().keyUp(toKey(event.key.keysym.sym)); break;
        case SDL_TEXTINPUT: events().typeText(event.text.text); break;
        default: break;
    }
}

void syncTextInput() {
    const bool wanted = events().textFocus() != nullptr;
    // Calls SDL only when its state differs from the wanted one, as this runs before every wait
    // for events.
    if (wanted != (SDL_IsTextInputActive() == SDL_TRUE)) (wanted ? SDL_StartTextInput : SDL_StopTextInput)();
}

}  // namespace engine
