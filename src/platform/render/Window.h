#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/object/System.h"

class Engine;
class SdlInput;
struct SDL_Window;
union SDL_Event;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Sleigh Run";
    bool fullscreen = false;
    bool vsync = true;
    int maxFps = 60;  // the frame-rate cap; 0: as fast as it goes, vsync off
    bool openGlEs = false;  // an OpenGL ES 3.0 context, as phones have (the shaders are written for both)
};

// A message box for when the game cannot start, before any window of its own; returns once the
// player closes it, or at once when there is no display to show it on.
void showStartupAlert(const std::string& title, const std::string& text);

// The game window with its OpenGL 3.3 context. Each frame it reads SDL's events into Input
// (keys, the mouse as the touch pointer, wheel, controllers), keeps Screen's size and dpi up to
// date, follows the player's Display choices (fullscreen, frame cap; F11 toggles fullscreen),
// asks the engine to quit when the window is closed, tells the engine when it gains or loses the
// input focus (a phone going to the background), and shows the finished frame.
class Window : public System {
public:
    Window(Engine& engine, const WindowOptions& options);
    ~Window() override;

    bool ok() const { return window_ != nullptr; }
    // Sees every event first; returning true keeps it from the game (the immediate panel).
    std::function<bool(const SDL_Event&)> eventFilter;
    // True while something else (the immediate panel) owns the mouse.
    std::function<bool()> mouseCaptured;

    void beginFrame() override;
    void endFrame() override;

    bool fullscreen() const { return fullscreen_; }
    bool vsync() const { return vsync_; }
    glm::ivec2 drawableSize() const;
    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }
    double lastFrameSeconds() const { return lastFrameSeconds_; }  // measured, present to present

private:
    void updateScreen();
    void applyDisplay();  // the Display choices, where they changed
    void setFullscreen(bool on);
    void setFrameCap(int fps);

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<SdlInput> input_;
    bool fullscreen_ = false;
    bool wantVsync_ = true;
    bool vsync_ = false;
    int maxFps_ = 60;
    bool appliedFullscreen_ = false;  // the choices last applied, so a refused one is not retried
    int appliedCap_ = 60;
    int cursorState_ = -1;  // what SDL was last told: lock * 2 + visible
    uint64_t lastPresent_ = 0;
    double lastFrameSeconds_ = 0.0;
};
