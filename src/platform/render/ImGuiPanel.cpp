#include "platform/render/ImGuiPanel.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include "platform/object/Time.h"
#include "platform/render/Window.h"
#include "platform/ui/Font.h"

ImGuiPanel::ImGuiPanel(Window& window) : window_(window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the player's files
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext());
    ImGui_ImplOpenGL3_Init(epoxy_is_desktop_gl() ? "#version 330 core" : "#version 300 es");
    window.eventFilter = [this](const SDL_Event& e) { return handle(e); };
    // What ImGui last said holds only while the panel is up: once it is gone, the game has the mouse.
    window.mouseCaptured = [this] { return shown_ && ImGui::GetIO().WantCaptureMouse; };
    ImmediatePanel::setBackend(this);
}

ImGuiPanel::~ImGuiPanel() {
    ImmediatePanel::setBackend(nullptr);
    window_.eventFilter = nullptr;
    window_.mouseCaptured = nullptr;
    if (frameOpen_) ImGui::EndFrame();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool ImGuiPanel::handle(const SDL_Event& e) {
    // Typed text and wheel turns add up until ImGui's next frame: without a panel up they are
    // not its to keep.
    bool adds = e.type == SDL_TEXTINPUT || e.type == SDL_MOUSEWHEEL;
    if (shown_ || !adds) ImGui_ImplSDL2_ProcessEvent(&e);
    return false;  // the game sees every event; the window holds back mouse presses ImGui owns
}

void ImGuiPanel::beginFrame() {
    if (frameOpen_) ImGui::EndFrame();
    frameOpen_ = false;
    windowOpen_ = false;
    widgets_ = 0;
    groups_ = 0;
}

// Most frames show no panel at all; ImGui's frame, and at the first one its fonts, shader and
// font texture, are made only once something asks to be shown.
void ImGuiPanel::openFrame() {
    if (frameOpen_) return;
    if (!fontsAdded_) addFonts();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The engine's clock decides the frame time (a fixed one in tests and recordings).
    float dt = Time::unscaledDeltaTime();
    ImGui::GetIO().DeltaTime = dt > 0.0f ? dt : 1.0f / 60.0f;
    ImGui::NewFrame();
    frameOpen_ = true;
}

void ImGuiPanel::addFonts() {
    fontsAdded_ = true;
    // The panel keeps ImGui's own small font; messages for the player use the game's face.
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->AddFontDefault();
    if (Font* face = Font::get(Font::Style::Bold)) {
        ImFontConfig config;
        config.FontDataOwnedByAtlas = false;  // the face lives as long as the game
        std::span<const unsigned char> data = face->fileData();  // ImGui only reads it
        noticeFont_ = io.Fonts->AddFontFromMemoryTTF(const_cast<unsigned char*>(data.data()), int(data.size()),
                                                     kNoticePixels, &config);
    }
}

void ImGuiPanel::openWindow() {
    if (windowOpen_) return;
    openFrame();
    windowOpen_ = true;
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGui::Begin("##panel", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing);
}

void ImGuiPanel::drawFrame() {
    shown_ = frameOpen_;
    if (!frameOpen_) return;
    while (groups_ > 0) endVertical();
    if (windowOpen_) ImGui::End();
    ImGui::Render();
    frameOpen_ = false;
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiPanel::beginVertical(float width) {
    openWindow();
    if (!windowOpen_) return;
    ImGui::BeginGroup();
    ImGui::PushItemWidth(width);
    ++groups_;
}

void ImGuiPanel::endVertical() {
    if (!windowOpen_ || groups_ == 0) return;
    ImGui::PopItemWidth();
    ImGui::EndGroup();
    --groups_;
}

void ImGuiPanel::label(const std::string& text) {
    openWindow();
    if (windowOpen_) ImGui::TextUnformatted(text.c_str());
}

bool ImGuiPanel::slider(const std::string& label, float& value, float min, float max) {
    openWindow();
    if (!windowOpen_) return false;
    ImGui::PushID(widgets_++);
    bool changed = ImGui::SliderFloat(label.empty() ? "##slider" : label.c_str(), &value, min, max, "%.2f",
                                      ImGuiSliderFlags_AlwaysClamp);
    ImGui::PopID();
    return changed;
}

bool ImGuiPanel::button(const std::string& label) {
    openWindow();
    if (!windowOpen_) return false;
    ImGui::PushID(widgets_++);
    bool pressed = ImGui::Button(label.c_str());
    ImGui::PopID();
    return pressed;
}

int ImGuiPanel::notice(const std::string& text, const std::vector<std::string>& buttons) {
    openFrame();
    // One line in a window of its own, centred just under the game's top bar (the mission's
    // timer and gift count stay in view) and in front of the panel.
    const ImGuiViewport* screen = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(ImVec2(screen->WorkPos.x + screen->WorkSize.x * 0.5f,
                                   screen->WorkPos.y + screen->WorkSize.y * 0.13f),
                            ImGuiCond_Always, ImVec2(0.5f, 0.0f));
    ImGui::SetNextWindowBgAlpha(0.92f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(18, 10));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 10);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(12, 6));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 6);
    if (noticeFont_) ImGui::PushFont(noticeFont_);
    ImGui::Begin("##notice", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(text.c_str());
    int pressed = -1;
    for (size_t i = 0; i < buttons.size(); ++i) {
        ImGui::SameLine(0, i == 0 ? 24 : -1);
        ImGui::PushID(widgets_++);
        if (ImGui::Button(buttons[i].c_str(), ImVec2(kNoticePixels * 5, 0)) && pressed < 0) pressed = int(i);
        ImGui::PopID();
    }
    ImGui::End();
    if (noticeFont_) ImGui::PopFont();
    ImGui::PopStyleVar(4);
    return pressed;
}
