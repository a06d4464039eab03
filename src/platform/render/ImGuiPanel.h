#pragma once
#include <string>

#include "platform/object/System.h"
#include "platform/ui/ImmediatePanel.h"

class Window;
union SDL_Event;

// The immediate-mode panel drawn with Dear ImGui in the window's top-left corner. Its frame
// runs on the engine's real frame time, so it also works while the game is paused.
class ImGuiPanel : public System, public ImmediatePanel::Backend {
public:
    explicit ImGuiPanel(Window& window);
    ~ImGuiPanel() override;

    void beginFrame() override;
    void drawFrame();  // called by the renderer, over everything else

    void beginVertical(float width) override;
    void endVertical() override;
    void label(const std::string& text) override;
    bool slider(const std::string& label, float& value, float min, float max) override;
    bool button(const std::string& label) override;
    int notice(const std::string& text, const std::vector<std::string>& buttons) override;

private:
    void openFrame();
    void addFonts();
    void openWindow();
    bool handle(const SDL_Event& e);

    static constexpr float kNoticePixels = 20;

    Window& window_;
    struct ImFont* noticeFont_ = nullptr;
    bool fontsAdded_ = false;
    bool frameOpen_ = false;
    bool shown_ = false;  // in the frame last drawn
    bool windowOpen_ = false;
    int widgets_ = 0;
    int groups_ = 0;
};
