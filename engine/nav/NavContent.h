// Registers the navigation module's component types with the content loader.
#pragma once

namespace engine {

// NavMeshSurface, NavMeshObstacle, NavMeshAgent, SplinePath, PathFollower with their authored fields.
// Safe to call more than once.
void RegisterNavTypes();

}  // namespace engine
