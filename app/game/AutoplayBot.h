// The autoplay hook: a bot that plays through the same input a person uses, for headless runs.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class EventInput;
class World;
}  // namespace engine

namespace app {

// Each frame, before the world steps, the bot looks at the scene and acts only through `input` (touches in
// screen points, keys), so it exercises exactly the path a player's fingers take.
class AutoplayBot {
public:
    virtual ~AutoplayBot() = default;
    virtual std::string name() const = 0;
    virtual void Update(engine::World& world, engine::EventInput& input, float dt) = 0;
};

namespace Autoplay {
using Factory = std::function<std::unique_ptr<AutoplayBot>()>;
// Installs the bot the runner makes for --autoplay (the last one registered wins); an empty factory removes it.
void Register(Factory factory);
// The registered bot, or one that does nothing and says once, in the log, that no bot is registered.
std::unique_ptr<AutoplayBot> Create();
}  // namespace Autoplay

}  // namespace app
