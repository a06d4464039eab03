// Cost of PrefStore::Save on a real file: the platform saves on quit and at every loss of focus.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/prefs/PrefStore.h"

namespace {

class TempStoreDir {
public:
    TempStoreDir() {
        // mkdtemp fills in the six X's inside this string's own buffer, so the name must be
        // writable and holds the real directory afterwards.
        std::string name = (std::filesystem::temp_directory_path() / "sleigh-prefs-bench-XXXXXX").string();
        if (mkdtemp(name.data())) path_ = name;
    }
    ~TempStoreDir() {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of a
        // destructor.
        std::filesystem::remove_all(path_, ec);
    }
    std::string file() const { return (path_ / "prefs.sqlite").string(); }

private:
    std::filesystem::path path_;
};

std::vector<std::string> keys(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("key " + std::to_string(i));
    return names;
}

void BM_SaveChangedKeys(benchmark::State& state) {
    // Declared before the store, so it is destroyed after it and the directory goes only once the
    // store has finished with its file.
    TempStoreDir dir;
    PrefStore store(dir.file());
    const std::vector<std::string> names = keys(static_cast<int>(state.range(0)));
    int round = 0;
    for (auto _ : state) {
        // A new number each iteration (1, then 2) means each key differs from its last saved
        // value.
        ++round;
        for (const std::string& key : names) store.SetInt(key, round);
        store.Save();
    }
    if (store.HasUnsavedChanges()) state.SkipWithError("save failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Real time counts the waiting on the disk, which CPU time would miss.
BENCHMARK(BM_SaveChangedKeys)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveUnchanged(benchmark::State& state) {
    TempStoreDir dir;
    PrefStore store(dir.file());
    for (const std::string& key : keys(100)) store.SetInt(key, 1);
    store.Save();
    for (auto _ : state) store.Save();
}
BENCHMARK(BM_SaveUnchanged);

}  // namespace

BENCHMARK_MAIN();
