// The process-wide picture cache.
#include "cosmetics/UI3DRenderer.h"

void UI3DRenderer::Clear() { textureCache_.clear(); }
