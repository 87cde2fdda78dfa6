// The installed-store pointer behind engine::Prefs and the fallback memory store.
#include "engine/prefs/Prefs.h"

#include "engine/prefs/DataDirectory.h"

namespace engine::Prefs {
namespace {
// Not owned. Null sends Store() to the fallback.
PreferenceStore* installed = nullptr;

// Built on first use and shared from then on, so values set with no store installed are still
// there after another store has come and gone.
PreferenceStore& Fallback() {
    static PreferenceStore fallback;
    return fallback;
}
}  // namespace

PreferenceStore* SetStore(PreferenceStore* store) {
    PreferenceStore* previous = installed;
    installed = store;
    return previous;
}

PreferenceStore& Store() { return installed ? *installed : Fallback(); }

void Forget(const PreferenceStore* store) {
    if (installed == store) installed = nullptr;
}

std::unique_ptr<PreferenceStore> OpenUserStore(int argc, const char* const* argv) {
    auto directory = DataDirectory::Prepare(DataDirectory::FromProcess(argc, argv));
    // No usable directory still yields a working store, one that keeps its values in memory.
    if (!directory) return std::make_unique<PreferenceStore>();
    return std::make_unique<PreferenceStore>(*directory / DataDirectory::kPrefsFileName);
}

}  // namespace engine::Prefs
