// The content loader: a resource path on the first line, a scene or template after it.
//
//   Props/../scenes/1
//   {"object": {"name": "Box", "children": [{"template": "Fuzz/Input"}], "components": [...]}}
//
// The path is resolved and instantiated against the shipped content; the rest is loaded as a
// scene when it has "objects", else as a template ("Fuzz/Input", which may name itself or any
// shipped template), and a frame runs so that the components it made wake, start and update.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t newline = input.find('\n');
    std::string path(input.substr(0, newline));
    std::string_view text = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);

    Engine& engine = fuzzEngine();
    ContentLibrary& content = engine.content();
    content.resolve(path);
    content.exists(path);
    engine.Instantiate(path);

    if (text.find("\"objects\"") != std::string_view::npos) {
        content.adopt("scenes/99", text);
        content.buildScene(99);
    } else {
        content.adopt("Fuzz/Input", text);
        engine.Instantiate("Fuzz/Input");
    }
    engine.Frame(0.02);
    return 0;
}
