// The limit to hold the game's frame against: a bare SDL window with an OpenGL 3.3 context that
// only clears and swaps, or also draws N flat triangles spread over the screen in one call
// (about as many as a frame of the game shows). Nothing else: no engine, no UI, no sound.
//   xvfb-run -s "-screen 0 1280x720x24" build-bench/bench_bare_window_bench
//   build-bench/bench_bare_window_bench --benchmark_filter=ClearAndSwap   (its peak memory alone)
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
// Initialised at namespace scope, before main runs, so the time measured from it to the first
// frame also covers benchmark start-up, window creation and shader building.
const Clock::time_point kProcessStart = Clock::now();

// Reads the kernel's high-water mark, given in kB, so 51200 becomes 50. The mark belongs to the
// whole process and never falls while a run goes on: a later benchmark also reports the peak of
// the earlier ones. Without that file or line the result is 0.
double peakResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Nearest-rank percentile, with p from 0 to 1. The vector is taken by value so that sorting leaves
// the caller's order alone. For 1200 samples and p = 0.99, 0.99 * 1199 + 0.5 = 1187.51, so index
// 1187 is returned; no samples give 0.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

GLuint shader(GLenum stage, const char* text) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    return s;
}

// Owns SDL, the window and the context for one benchmark run. Any failing step leaves context
// null, which is the one thing a caller has to test.
struct BareWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    BareWindow() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        // The attributes must be set before the window is created, since SDL picks the window's
        // pixel format and the context version from them.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, SDL_WINDOW_OPENGL);
        if (window) context = SDL_GL_CreateContext(window);
        // No waiting for vertical sync, which would otherwise hold frame times to the display's
        // refresh rate.
        if (context) SDL_GL_SetSwapInterval(0);
    }
    ~BareWindow() {
        // The context goes before its window, and both before SDL itself shuts down.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// Triangles of about the game's sizes, in a grid of cells over the screen, each a colour of
// its own, at depths that make the depth test work as in a scene.
std::vector<float> triangles(int count) {
    std::vector<float> v;
    // Smallest square grid that holds count cells: 6000 gives side 78. The lower bound of 1 keeps
    // the division below valid when count is 0.
    int side = std::max(1, int(std::ceil(std::sqrt(double(count)))));
    float cell = 2.0f / float(side);
    for (int i = 0; i < count; ++i) {
        float x = -1.0f + cell * float(i % side), y = -1.0f + cell * float(i / side);
        // Scatters depth without a random generator: i = 1 gives 919, so z = 0.7542. Values stay
        // from -0.9 to below 0.9, inside the clip range, and the product fits an int for the
        // counts used here.
        float z = float((i * 7919) % 1000) / 1000.0f * 1.8f - 0.9f;
        float c = float(i % 17) / 17.0f;
        // Legs of 1.6 cells reach into the neighbouring cells, so triangles overlap and the depth
        // test has pixels to reject.
        float corners[3][2] = {{x, y}, {x + cell * 1.6f, y}, {x, y + cell * 1.6f}};
        // Position then colour, six floats per vertex; the attribute pointers' stride and offset
        // in BM_BareFrames depend on this layout.
        for (auto& p : corners) v.insert(v.end(), {p[0], p[1], z, c, 0.6f, 1.0f - c});
    }
    return v;
}

void BM_BareFrames(benchmark::State& state) {
    int count = int(state.range(0));
    BareWindow w;
    if (!w.context) {
        state.SkipWithError("no window or OpenGL context");
        return;
    }
    const char* vs = "#version 330 core\nlayout(location=0) in vec3 p; layout(location=1) in vec3 c; out vec3 vc;\n"
                     "void main() { vc = c; gl_Position = vec4(p, 1.0); }\n";
    const char* fs = "#version 330 core\nin vec3 vc; out vec4 o; void main() { o = vec4(vc, 1.0); }\n";
    GLuint program = glCreateProgram();
    glAttachShader(program, shader(GL_VERTEX_SHADER, vs));
    glAttachShader(program, shader(GL_FRAGMENT_SHADER, fs));
    glLinkProgram(program);
    GLuint vao, vbo;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    std::vector<float> data = triangles(count);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glEnable(GL_DEPTH_TEST);

    auto frame = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        glViewport(0, 0, 1280, 720);
        glClearColor(0.6f, 0.7f, 0.8f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (count) {
            glUseProgram(program);
            glBindVertexArray(vao);
            glDrawArrays(GL_TRIANGLES, 0, count * 3);
        }
        SDL_GL_SwapWindow(w.window);
    };
    frame();
    double firstFrame = std::chrono::duration<double>(Clock::now() - kProcessStart).count();
    // Untimed warm-up, so that first-use costs in the driver stay out of the samples.
    for (int i = 0; i < 60; ++i) frame();
    std::vector<double> ms;
    auto begin = Clock::now();
    for (auto _ : state) {
        auto a = Clock::now();
        frame();
        double s = std::chrono::duration<double>(Clock::now() - a).count();
        ms.push_back(s * 1000.0);
        // The benchmark is registered with manual time, so this value is what it reports; the same
        // sample feeds the percentiles.
        state.SetIterationTime(s);
    }
    double total = std::chrono::duration<double>(Clock::now() - begin).count();
    state.counters["fps"] = double(ms.size()) / total;
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["first_frame_s"] = firstFrame;  // only the first benchmark's counts
    state.counters["peak_rss_mb"] = peakResidentMb();
    // The GL objects are deleted while the context still exists; w's destructor destroys it on
    // return.
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
}
BENCHMARK(BM_BareFrames)->ArgName("triangles")->Arg(0)->Arg(6000)->Arg(12000)->Arg(24000)->UseManualTime()->Iterations(1200)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
