// The single remote-record loader and its fetch.
#include "flags/RemoteConfigsLoader.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "platform/Services.h"

// Keeps one loader registered across scene loads and stores the fetched record statically, so
// CurrentConfig can be read without a loader object.
RemoteConfigsLoader* RemoteConfigsLoader::Instance() {
    if (!instance_) {
        if (auto* world = engine::World::CurrentOrNull()) instance_ = world->FindFirst<RemoteConfigsLoader>();
    }
    return instance_.Get();
}

void RemoteConfigsLoader::InitializeABTest() {
    auto item = platform::Services::Instance().kit->RemoteItem(ABTestRemoteConfig::TypeName);
    // A missing item resets the record to defaults, so nothing from an earlier fetch lingers.
    currentConfig_ = item ? ABTestRemoteConfig::FromRecord(*item) : ABTestRemoteConfig{};
    engine::Log::Info("ABTest : " + currentConfig_.ABTestGAName);
}

void RemoteConfigsLoader::ResetForTests() {
    instance_.Reset();
    currentConfig_ = ABTestRemoteConfig{};
}

void RemoteConfigsLoader::OnCreate() {
    if (!instance_) {
        instance_ = this;
        world().KeepAcrossLoads(&sceneObject());
    } else if (instance_.Get() != this) {
        // A later duplicate removes its whole scene object, not just this component.
        world().Destroy(&sceneObject());
    }
}
