/*
 * Forwards the panel functions to the installed backend, or to a recorder when none is set. The
 * recorder logs each call and answers sliders and buttons from values queued by index, so a panel
 * can run without a window. Its log, counters and queues live in one shared object, and the
 * counters must restart with clearCalls() for the indices to mean positions within a frame.
 */
#include "platform/ui/ImmediatePanel.h"

#include <algorithm>
#include <set>

namespace ImmediatePanel {
namespace {
class Recorder : public Backend {
public:
    std::vector<Call> calls;
    std::map<int, float> sliderInputs;
    std::set<int> buttonInputs;
    int sliders = 0, buttons = 0;

    void beginVertical(float width) override { calls.push_back({"BeginVertical", "", width}); }
    void endVertical() override { calls.push_back({"EndVertical", ""}); }
    void label(const std::string& text) override { calls.push_back({"Label", text}); }
    bool slider(const std::string& label, float& value, float min, float max) override {
        float before = value;
        // The counter advances whether or not a value is queued, so indices follow call order.
        // Erasing the entry makes a queued value act once.
        if (auto it = sliderInputs.find(sliders++); it != sliderInputs.end()) {
            value = it->second;
            sliderInputs.erase(it);
        }
        // Ordering the bounds first lets a caller pass them reversed; std::clamp requires low <=
        // high. Clamping alone can count as a change: 5 in a range of 0..4 becomes 4 and returns
        // true.
        value = std::clamp(value, std::min(min, max), std::max(min, max));
        calls.push_back({"Slider", label, value, min, max});
        return value != before;
    }
    bool button(const std::string& label) override {
        // erase() returns how many entries it removed, so one call both tests for a queued press
        // and consumes it.
        bool pressed = buttonInputs.erase(buttons++) > 0;
        calls.push_back({"Button", label, pressed ? 1.0f : 0.0f});
        return pressed;
    }
    int notice(const std::string& text, const std::vector<std::string>& labels) override {
        calls.push_back({"Notice", text});
        // Every label goes through button(), even after a press is found, so later buttons keep
        // their indices. The first pressed one wins.
        int pressed = -1;
        for (size_t i = 0; i < labels.size(); ++i)
            if (button(labels[i]) && pressed < 0) pressed = int(i);
        return pressed;
    }
};

Recorder& recorder() {
    static Recorder r;
    return r;
}
Backend* g_backend = nullptr;
Backend& backend() { return g_backend ? *g_backend : recorder(); }
}  // namespace

void BeginVertical(float width) { backend().beginVertical(width); }
void EndVertical() { backend().endVertical(); }
void Label(const std::string& text) { backend().label(text); }
float HorizontalSlider(float value, float min, float max) {
    backend().slider("", value, min, max);
    return value;
}
bool Slider(const char* label, float& value, float min, float max) {
    return backend().slider(label ? label : "", value, min, max);
}
bool Button(const std::string& label) { return backend().button(label); }
int Notice(const std::string& text, const std::vector<std::string>& buttons) {
    return backend().notice(text, buttons);
}

// The pointer is borrowed: the backend must outlive its use here, or be replaced first.
void setBackend(Backend* b) { g_backend = b; }
const std::vector<Call>& calls() { return recorder().calls; }
// Queued inputs survive the clear, so a test can queue them before the frame that consumes them.
void clearCalls() {
    recorder().calls.clear();
    recorder().sliders = 0;
    recorder().buttons = 0;
}
void queueSlider(int index, float value) { recorder().sliderInputs[index] = value; }
void queueButton(int index) { recorder().buttonInputs.insert(index); }
}  // namespace ImmediatePanel
