// The one list of type registrations the game needs before any scene or template is read.
#pragma once

namespace app {

// Registers every engine module's and game folder's component types and asset kinds with the content loader.
// Each callee is safe to call more than once, so this is too. A folder that gains a Register<Folder>Types adds
// one line here.
void RegisterAllTypes();

}  // namespace app
