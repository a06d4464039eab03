/*
 * Opens an SDL window with a GL context and runs the platform's side of each frame. beginFrame
 * drains the events, then applies display choices and cursor state; endFrame swaps the buffers and
 * waits out the frame cap. Display choices travel through the engine's DisplayState: the
 * constructor fills it, F11 changes it, and applyDisplay compares it with the values last applied.
 * If video, window or context cannot be had, window_ stays null and both frame methods return at
 * once.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/object/Engine.h"
#include "platform/render/Display.h"
#include "platform/render/SdlInput.h"

namespace {
// Tries SDL's own choice of driver, then the offscreen one. With SDL_VIDEODRIVER set there is no
// second try, so an explicit choice is not overridden.
bool initVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) == 0) return true;
    // Copied now because the second attempt can replace SDL's error text, and the log should name
    // the first failure.
    std::string first = SDL_GetError();
    // No display to open a window on (a server, a CI job): render into an offscreen context.
    if (!std::getenv("SDL_VIDEODRIVER")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) == 0) {
            Log::line("Window: no display (" + first + "); rendering offscreen");
            return true;
        }
    }
    Log::line("Window: cannot start video: " + first);
    return false;
}
}  // namespace

void showStartupAlert(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

Window::Window(Engine& engine, const WindowOptions& o) : engine_(engine), input_(std::make_unique<SdlInput>()) {
    // A negative cap becomes 0. DisplayState and the applied values start out equal, so the first
    // applyDisplay changes nothing unless someone has altered the state in between.
    maxFps_ = appliedCap_ = std::max(0, o.maxFps);
    wantVsync_ = o.vsync;
    DisplayState& display = engine.state<DisplayState>();
    display.fullscreen = appliedFullscreen_ = o.fullscreen;
    display.frameCap = maxFps_;
    if (!initVideo()) return;
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, o.openGlEs ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, o.openGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!window_) {
        Log::line(std::string("Window: cannot open a window: ") + SDL_GetError());
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::line(std::string("Window: no ") + (o.openGlEs ? "OpenGL ES 3.0" : "OpenGL 3.3") + " context: " + SDL_GetError());
        // ok() looks only at window_, so a window without a context is destroyed and cleared to
        // report failure.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // vsync_ holds what SDL accepted, not what was asked for: it is true only if vsync was wanted,
    // the rate is capped and SDL took the swap interval.
    vsync_ = o.vsync && maxFps_ != Display::kUncapped && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) SDL_GL_SetSwapInterval(0);
    if (o.fullscreen) setFullscreen(true);
    updateScreen();
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    Log::line(std::string("Window: ") + std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) + ", " +
              (renderer ? renderer : "?") + ", " + (version ? version : "?") + ", vsync " + (vsync_ ? "on" : "off"));
    // The starting point for the first endFrame, which measures its frame and its wait from here.
    lastPresent_ = SDL_GetPerformanceCounter();
}

Window::~Window() {
    // input_ itself is destroyed only after this body, when SDL's subsystems have been shut down,
    // so its devices are closed here first. The context likewise goes before its window.
    input_->closeAll();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Window::updateScreen() {
    glm::ivec2 size = drawableSize();
    Screen::setSize(size.x, size.y);
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    // A display that cannot be found or reports no usable density counts as 96 dpi.
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        Screen::setDpi(ddpi);
    else
        Screen::setDpi(96.0f);
}

void Window::setFullscreen(bool on) {
    if (!window_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
    else
        Log::line(std::string("Window: cannot ") + (on ? "go fullscreen: " : "leave fullscreen: ") + SDL_GetError());
    updateScreen();
}

void Window::setFrameCap(int fps) {
    maxFps_ = fps;
    // Uncapped means as fast as it goes: vsync would hold it to the display's rate.
    bool vsync = wantVsync_ && fps != Display::kUncapped;
    // If SDL refuses the new interval, vsync_ keeps its old value, so the log line below reports
    // the state in force.
    if (vsync != vsync_ && SDL_GL_SetSwapInterval(vsync ? 1 : 0) == 0) vsync_ = vsync;
    Log::line("Window: frame rate " + (fps == Display::kUncapped ? std::string("uncapped") : "capped at " + std::to_string(fps)) +
              ", vsync " + (vsync_ ? "on" : "off"));
}

void Window::applyDisplay() {
    const DisplayState& want = engine_.state<DisplayState>();
    if (want.fullscreen != appliedFullscreen_) {
        appliedFullscreen_ = want.fullscreen;
        setFullscreen(want.fullscreen);
    }
    if (want.frameCap != appliedCap_) {
        appliedCap_ = want.frameCap;
        setFrameCap(want.frameCap);
    }
}

void Window::beginFrame() {
    if (!window_) return;
    int winW = 0, winH = 0;
    SDL_GetWindowSize(window_, &winW, &winH);
    glm::ivec2 drawable = drawableSize();
    // Converts window units to drawable pixels: a window 1280 wide with a drawable of 2560 gives
    // 2.0. The two differ on high-density displays.
    float scale = winW > 0 ? float(drawable.x) / float(winW) : 1.0f;
    // Asked once, before the loop, so every event of this frame is handled under the same answer.
    bool captured = mouseCaptured && mouseCaptured();

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A filtered event skips everything below, including quit, resize and focus handling.
        if (eventFilter && eventFilter(e)) continue;
        switch (e.type) {
            case SDL_QUIT: engine_.requestQuit(); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateScreen();
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine_.focusChanged(false);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine_.focusChanged(true);
                break;
            case SDL_KEYDOWN:
                // Only the wish is flipped here; applyDisplay carries it out after the loop. Key
                // repeats are ignored, or holding F11 would keep toggling.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                    DisplayState& display = engine_.state<DisplayState>();
                    display.fullscreen = !display.fullscreen;
                }
                break;
            default: break;
        }
        input_->handle(e, scale, drawable.x, drawable.y, captured);
    }
    input_->pollSticks();
    // Runs after the events so that an F11 press takes effect in the same frame.
    applyDisplay();

    // The cursor follows what the game asked for.
    bool locked = Cursor::lockState() == Cursor::LockMode::Locked;
    // Packs both flags into 0..3, for example 1 for free and visible, 2 for locked and hidden. The
    // initial -1 matches none of them, so the first frame always tells SDL.
    int state = int(locked) * 2 + int(Cursor::visible());
    if (state != cursorState_) {
        cursorState_ = state;
        SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
        SDL_ShowCursor(Cursor::visible() ? SDL_ENABLE : SDL_DISABLE);
    }
}

void Window::endFrame() {
    if (!window_) return;
    SDL_GL_SwapWindow(window_);
    uint64_t freq = SDL_GetPerformanceFrequency();
    if (maxFps_ > 0) {
        // Keep to the cap (below the display's rate, vsync alone would not): sleep most of the
        // wait, spin the last millisecond.
        uint64_t due = lastPresent_ + freq / uint64_t(maxFps_);
        // With 10 ms left this sleeps 9 ms and reads the counter again; at 1.5 ms or less it only
        // rereads, since a sleep may overrun. A frame that is already late skips the loop.
        for (uint64_t now = SDL_GetPerformanceCounter(); now < due; now = SDL_GetPerformanceCounter()) {
            double leftMs = double(due - now) * 1000.0 / double(freq);
            if (leftMs > 1.5) SDL_Delay(Uint32(leftMs - 1.0));
        }
    }
    // Taken after the wait, so the measured time includes it. The next deadline counts from this
    // actual moment, so a late frame is not made up for by shorter ones.
    uint64_t now = SDL_GetPerformanceCounter();
    lastFrameSeconds_ = double(now - lastPresent_) / double(freq);
    lastPresent_ = now;
}
