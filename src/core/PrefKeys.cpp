/*
 * Forwards typed reads and writes to the preference store. The key's own type selects the
 * overload, so an IntKey cannot be read as text, and its `absent` value goes along as the default.
 */
#include "core/PrefKeys.h"

#include "platform/object/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace Prefs {
// Asked for on every call and never cached, so a change of current engine takes effect at once.
static PrefStore& store() { return Engine::current().prefs(); }
int Get(const PrefKeys::IntKey& key) { return store().GetInt(key.name, key.absent); }
float Get(const PrefKeys::FloatKey& key) { return store().GetFloat(key.name, key.absent); }
std::string Get(const PrefKeys::StringKey& key) { return store().GetString(key.name, key.absent); }
void Set(const PrefKeys::IntKey& key, int value) { store().SetInt(key.name, value); }
void Set(const PrefKeys::FloatKey& key, float value) { store().SetFloat(key.name, value); }
void Set(const PrefKeys::StringKey& key, const std::string& value) { store().SetString(key.name, value); }
void SetIfAbsent(const PrefKeys::IntKey& key, int value) { store().SetIntIfAbsent(key.name, value); }
bool Has(const char* key) { return store().HasKey(key); }
void Save() { store().Save(); }
}  // namespace Prefs
