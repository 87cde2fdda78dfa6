// Registers the view module's component types and asset kinds with the content loader.
#pragma once

namespace engine {

// Components: Camera, MeshRenderer, SkinnedBody, Animator, ParticleSystem, AudioSource. Asset kinds: Texture, Sprite,
// Material, Font, AudioClip, AnimatorController. Safe to call more than once.
void RegisterViewTypes();

}  // namespace engine
