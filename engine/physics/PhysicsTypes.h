// Content registration of the physics components: their names and the fields scene and template files may set.
#pragma once

namespace engine {

// Once at start-up, before content loads; running it again is harmless.
void RegisterPhysicsTypes();

}  // namespace engine
