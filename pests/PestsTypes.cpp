// Field registration of the pest components.
#include "pests/PestsTypes.h"

#include "engine/content/FieldList.h"
#include "pests/CheeseTrap.h"
#include "pests/CheeseTrapManager.h"
#include "pests/Mouse.h"
#include "pests/MouseTrapABManager.h"
#include "pests/Rock.h"

// Registers each pest component under a type name, with a list that ties field names to members.
// Fields left out are the ones the components fill in while running. The Mouse entry doubles as
// the mark that the whole set is registered, so a repeated call returns before adding anything.
void RegisterPestsTypes() {
    using engine::FieldList;
    auto& reg = engine::TypeRegistry::Get();
    // Looks for Mouse alone, so all the types here must be registered together with it.
    if (reg.Find(std::type_index(typeid(Mouse)))) return;

    // Static, so the lambda below can use it without capturing it. A new MouseStat value needs a
    // line here to have a name.
    static const engine::EnumNames<Mouse::MouseStat> statNames = {{"Hiding", Mouse::MouseStat::Hiding},
                                                                  {"LookingForFood", Mouse::MouseStat::LookingForFood},
                                                                  {"RunningBack", Mouse::MouseStat::RunningBack},
                                                                  {"Eating", Mouse::MouseStat::Eating},
                                                                  {"Trapped", Mouse::MouseStat::Trapped}};
    // Authored values only; the cookers, target and agent are found when the mouse is set up.
    engine::RegisterComponent<Mouse>("Mouse", [](FieldList<Mouse>& f) {
        // The string is the name used in authored data and the pointer is the member it fills;
        // renaming the member alone leaves the authored name unchanged.
        f.Add("realisticMouse", &Mouse::realisticMouse);
        f.Add("normalSpeed", &Mouse::normalSpeed);
        f.Add("runAwaySpeed", &Mouse::runAwaySpeed);
        f.Add("startDelay", &Mouse::startDelay);
        f.Add("lookForFoodCycle", &Mouse::lookForFoodCycle);
        f.Add("eatingSpeed", &Mouse::eatingSpeed);
        f.Add("agentRadius", &Mouse::agentRadius);
        f.Add("startLookingForFoodRange", &Mouse::startLookingForFoodRange);
        f.Add("mouseMesh", &Mouse::mouseMesh);
        f.Add("cheeseFX", &Mouse::cheeseFX);
        f.Add("mouseInteractionFX", &Mouse::mouseInteractionFX);
        f.Add("holePosition", &Mouse::holePosition);
        f.Add("tipsColor", &Mouse::tipsColor);
        // An authored state does not last: Hide sets Hiding when the mouse starts.
        f.AddEnum("mouseStat", &Mouse::mouseStat, statNames);
    });
    // startLocalRotation is left out because Rock reads it from the placed object at start.
    engine::RegisterComponent<Rock>("Rock", [](FieldList<Rock>& f) {
        f.Add("rockMagnitude", &Rock::rockMagnitude);
        f.Add("rockSpeed", &Rock::rockSpeed);
        f.Add("rockAxis", &Rock::rockAxis);
    });
    // cheeseTrapAvailable is left out: it follows the count of traps that are out and starts
    // false.
    engine::RegisterComponent<CheeseTrapManager>("CheeseTrapManager", [](FieldList<CheeseTrapManager>& f) {
        f.Add("Testing", &CheeseTrapManager::Testing);
        f.Add("cheeseTrap", &CheeseTrapManager::cheeseTrap);
        f.Add("spawnPosition", &CheeseTrapManager::spawnPosition);
    });
    engine::RegisterComponent<CheeseTrap>("CheeseTrap",
                                          [](FieldList<CheeseTrap>& f) { f.Add("cheese", &CheeseTrap::cheese); });
    // The two references may stay empty, since the manager handles a missing pad position or trap
    // spot itself.
    engine::RegisterComponent<MouseTrapABManager>("MouseTrapABManager", [](FieldList<MouseTrapABManager>& f) {
        f.Add("useThisSpawnPosition", &MouseTrapABManager::useThisSpawnPosition);
        f.Add("cheeseTrapSpawnPosition", &MouseTrapABManager::cheeseTrapSpawnPosition);
        f.Add("cheeseTrapBooster", &MouseTrapABManager::cheeseTrapBooster);
        f.Add("boosterPos", &MouseTrapABManager::boosterPos);
    });
}
