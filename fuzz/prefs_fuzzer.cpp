// The store's open path: the input is written as the store file, which is then opened (checked,
// moved aside when unusable), read, changed and saved, as a start of the game does.
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/prefs/PrefStore.h"
#include "platform/base/Log.h"

namespace fs = std::filesystem;

namespace {
// A folder of its own in memory when there is one: every save syncs the file.
const fs::path& folder() {
    static const fs::path dir = [] {
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string name = (base / "sleigh-prefs-fuzz-XXXXXX").string();
        return fs::path(mkdtemp(name.data()) ? name : base.string());
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log::setEcho(false);
    Log::clear();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder(), ec)) fs::remove(entry.path(), ec);
    const std::string path = (folder() / "prefs.sqlite").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    PrefStore store(path);
    for (const char* key : {"CoinWallet.balance", "RatePopup.starts", "LS", "Tutorial", "Skybox", "Sound", ""}) {
        store.GetInt(key);
        store.GetFloat(key);
        store.GetString(key);
        store.find(key);
    }
    store.AddInt("CoinWallet.balance", 3, 0, INT_MAX);
    store.AddInt("RatePopup.starts", 1, 0, INT_MAX);
    store.SetIntIfAbsent("privacypolicy", 0);
    store.SetString("Skybox", "Day");
    store.Retry();
    PrefStore reopened(path);
    reopened.GetInt("CoinWallet.balance");
    return 0;
}
