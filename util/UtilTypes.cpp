// Content registration of the utility components.
#include "util/UtilTypes.h"

#include "engine/content/FieldList.h"
#include "util/DestroyAfter.h"
#include "util/TimerManager.h"

void RegisterUtilTypes() {
    engine::RegisterComponent<DestroyAfter>("DestroyAfter", [](engine::FieldList<DestroyAfter>& f) {
        f.Add("seconds", &DestroyAfter::seconds);
    });
    // Only curTimeScale is listed for the timer. Pending delays and loops are not fields, so they
    // exist only through AddDelayInvoke and AddLoopInvoke at run time.
    engine::RegisterComponent<TimerManager>("TimerManager", [](engine::FieldList<TimerManager>& f) {
        f.Add("curTimeScale", &TimerManager::curTimeScale);
    });
}
