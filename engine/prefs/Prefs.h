// The process-wide preference access game code uses, forwarding to the store the app installed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace engine::Prefs {

// The app owns the store and installs it at start-up. nullptr (and the start state) means a built-in memory
// store, so game code and tests never crash on a missing store. A store that is destroyed while installed
// uninstalls itself. Returns the previously installed store (nullptr for the built-in one).
PreferenceStore* SetStore(PreferenceStore* store);
PreferenceStore& Store();
// Uninstalls `store` if it is the installed one; its destructor calls this.
void Forget(const PreferenceStore* store);

inline int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
inline float GetFloat(std::string_view key, float defaultValue = 0.0f) { return Store().GetFloat(key, defaultValue); }
inline std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
    return Store().GetString(key, defaultValue);
}
inline bool SetInt(std::string_view key, int value) { return Store().SetInt(key, value); }
inline bool SetFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }
inline bool SetString(std::string_view key, std::string_view value) { return Store().SetString(key, value); }
inline bool HasKey(std::string_view key) { return Store().HasKey(key); }
inline bool DeleteKey(std::string_view key) { return Store().DeleteKey(key); }
inline bool DeleteAll() { return Store().DeleteAll(); }
// Every set is already on disk when it returns; kept for callers that "save the store" at a checkpoint.
inline void Save() {}

// The store for the user's data directory (see DataDirectory.h), or a memory store when none can be used.
std::unique_ptr<PreferenceStore> OpenUserStore(int argc, const char* const* argv);

// Installs a fresh memory store for the lifetime of a test and puts the previous one back after.
class ScopedStore {
public:
    ScopedStore() : previous_(SetStore(&store_)) {}
    ~ScopedStore() { SetStore(previous_); }
    ScopedStore(const ScopedStore&) = delete;
    ScopedStore& operator=(const ScopedStore&) = delete;
    PreferenceStore& store() { return store_; }

private:
    PreferenceStore store_;
    PreferenceStore* previous_;
};

}  // namespace engine::Prefs
