// The bot registry and the idle stand-in used until a real bot is registered.
#include "app/game/AutoplayBot.h"

#include "engine/core/Log.h"

namespace app {

namespace {

Autoplay::Factory& Registered() {
    static Autoplay::Factory factory;
    return factory;
}

class IdleBot : public AutoplayBot {
public:
    std::string name() const override { return "idle"; }
    void Update(engine::World&, engine::EventInput&, float) override {
        if (said_) return;
        said_ = true;
        engine::Log::Warning("autoplay: no bot is registered; the game runs without input");
    }

private:
    bool said_ = false;
};

}  // namespace

void Autoplay::Register(Factory factory) { Registered() = std::move(factory); }

std::unique_ptr<AutoplayBot> Autoplay::Create() {
    if (Registered())
        if (auto bot = Registered()()) return bot;
    return std::make_unique<IdleBot>();
}

}  // namespace app
