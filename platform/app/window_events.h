#pragma once
// The window's events become the engine's input: the left mouse button and touches move the
// pointer, the game's keys go down and up, focus changes reach the world, and closing the
// window asks the application to quit. Gamepads are opened as they are plugged in and closed as
// they go; their buttons and sticks feed the same input. Touch-made mouse events are dropped (the
// touch itself already moved the pointer).

namespace engine {

class Application;
class Input;
class Video;
class World;

/// Delivers every event waiting in SDL's queue.
void deliverWindowEvents(World& world, Video& video, Input& input, Application& app);

}  // namespace engine
