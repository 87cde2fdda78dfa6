// The switches and the loader carry no authored fields; the loading scene only has to hold them.
#include "flags/FlagsTypes.h"

#include "engine/content/FieldList.h"
#include "flags/ABTestManager.h"
#include "flags/RemoteConfigsLoader.h"

void RegisterFlagsTypes() {
    engine::RegisterComponent<ABTestManager>("ABTestManager");
    engine::RegisterComponent<RemoteConfigsLoader>("RemoteConfigsLoader");
}
