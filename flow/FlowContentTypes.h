// The content registration of flow's scene components (the reference-only fallback stays in RegisterFlowTypes).
#pragma once

// Registers LevelManager, Level, the loading and town components, the wallets and the label stand-ins; does
// nothing when they are registered already. Call it before RegisterFlowTypes so the fuller Level entry wins.
void RegisterFlowContentTypes();
