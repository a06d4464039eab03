// The script loader: a script's text is read and checked as `--script` does, and the steps it
// accepts are played against the game for up to 300 frames.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "FuzzEngine.h"
#include "app/ScriptPlayer.h"
#include "platform/content/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = parseJsonText(text, error);
    if (!script) return 0;
    ScriptPlayer player;
    if (!player.parse(*script).empty()) return 0;

    static std::FILE* nowhere = std::fopen("/dev/null", "w");
    player.setOutput(nowhere);
    // A "quit" only raises the engine's flag, which the game's loop reads; this loop plays on.
    Engine& engine = fuzzEngine();
    for (int frame = 0; frame < 300 && !player.finished(); ++frame) {
        player.runDue(engine);
        engine.Frame(1.0 / 60.0);
    }
    return 0;
}
