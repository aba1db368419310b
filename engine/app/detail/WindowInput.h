#pragma once

union SDL_Event;

namespace engine {

/// Hands an event of the mouse or the keyboard to the event hub, and ignores any other.
void forwardInput(const SDL_Event& event);
/// Lets the system compose text only while something has the text focus.
void syncTextInput();

}  // namespace engine
