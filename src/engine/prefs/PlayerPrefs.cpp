/*
 * Forwards the static preference calls to the store kept in the current engine's services, looked
 * up afresh on each call, so a store swapped in by SetStore serves the very next one. A reference
 * taken from GetStore must not be held across SetStore, which destroys the old store.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/services/Services.h"

namespace engine {
namespace {

// Starts with a memory store, and SetStore swaps null for a new one, so GetStore can dereference
// without a check.
struct PrefsState {
  std::unique_ptr<PreferenceStore> store = std::make_unique<MemoryPreferenceStore>();
};

std::unique_ptr<PreferenceStore>& Current() { return Services::Require("PlayerPrefs").Get<PrefsState>().store; }

}  // namespace

void PlayerPrefs::SetStore(std::unique_ptr<PreferenceStore> store) {
  Current() = store ? std::move(store) : std::make_unique<MemoryPreferenceStore>();
}

PreferenceStore& PlayerPrefs::GetStore() { return *Current(); }

bool PlayerPrefs::HasKey(const std::string& key) { return GetStore().HasKey(key); }
int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
  return GetStore().GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int32_t value) { GetStore().SetInt(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return GetStore().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { GetStore().SetString(key, value); }
void PlayerPrefs::DeleteKey(const std::string& key) { GetStore().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { GetStore().DeleteAll(); }
bool PlayerPrefs::Save() { return GetStore().Save(); }

}  // namespace engine
