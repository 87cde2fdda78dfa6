// Fetches the remote feature record once, at the end of loading, and keeps it for the whole run.
#pragma once

#include "engine/core/Component.h"
#include "flags/ABTestRemoteConfig.h"

class RemoteConfigsLoader : public engine::Component {
public:
    // The registered loader; when none is registered, the first one among the loaded objects becomes it.
    static RemoteConfigsLoader* Instance();
    // A default record until InitializeABTest replaces it.
    static const ABTestRemoteConfig& CurrentConfig() { return currentConfig_; }

    void InitializeABTest();

    // Forgets the registered loader and the fetched record (tests start from a fresh launch).
    static void ResetForTests();

    void OnCreate() override;

private:
    static inline engine::Handle<RemoteConfigsLoader> instance_;
    static inline ABTestRemoteConfig currentConfig_;
};
