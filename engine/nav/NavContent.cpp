// Content registration of the navigation components: field names and enum names as content writes them.
#include "engine/nav/NavContent.h"

#include "engine/content/FieldList.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/PathFollower.h"
#include "engine/nav/SplinePath.h"

namespace engine {

// Pairs strings with pointers to members so that content can name navigation components and set
// their fields. For each type, RegisterComponent takes a name and a callback that fills a
// FieldList: plain fields go through Add, enums through AddEnum with a text for each listed value.
// The strings are the contract with content, so a member can be renamed in C++ without touching
// them, while a changed string no longer matches content already written.
void RegisterNavTypes() {
    RegisterComponent<NavMeshSurface>("NavMeshSurface", [](FieldList<NavMeshSurface>& f) {
        f.Add("center", &NavMeshSurface::center);
        f.Add("size", &NavMeshSurface::size);
    });
    RegisterComponent<NavMeshObstacle>("NavMeshObstacle", [](FieldList<NavMeshObstacle>& f) {
        f.Add("center", &NavMeshObstacle::center);
        f.Add("size", &NavMeshObstacle::size);
        f.Add("carve", &NavMeshObstacle::carve);
    });
    // Lists the public tuning fields and leaves out the private rt_, which holds run-time state. A
    // new tuning field needs a line here before content can set it by name.
    RegisterComponent<NavMeshAgent>("NavMeshAgent", [](FieldList<NavMeshAgent>& f) {
        f.Add("speed", &NavMeshAgent::speed);
        f.Add("acceleration", &NavMeshAgent::acceleration);
        f.Add("angularSpeed", &NavMeshAgent::angularSpeed);
        f.Add("radius", &NavMeshAgent::radius);
        f.Add("height", &NavMeshAgent::height);
        f.Add("stoppingDistance", &NavMeshAgent::stoppingDistance);
        f.Add("avoidancePriority", &NavMeshAgent::avoidancePriority);
        f.Add("updateRotation", &NavMeshAgent::updateRotation);
        f.Add("isStopped", &NavMeshAgent::isStopped);
    });
    RegisterComponent<SplinePath>("SplinePath", [](FieldList<SplinePath>& f) {
        f.Add("points", &SplinePath::points);
        // Content selects the mode by text, so reordering the enumerators does not change the
        // meaning of content already written.
        f.AddEnum("mode", &SplinePath::mode,
                  {{"Polyline", SplinePath::Mode::Polyline}, {"CatmullRom", SplinePath::Mode::CatmullRom}});
        f.Add("closed", &SplinePath::closed);
        f.Add("samplesPerSegment", &SplinePath::samplesPerSegment);
    });
    RegisterComponent<PathFollower>("PathFollower", [](FieldList<PathFollower>& f) {
        // The key content uses is "path", without the member's trailing underscore.
        f.Add("path", &PathFollower::path_);
        f.Add("followSpeed", &PathFollower::followSpeed);
        f.Add("following", &PathFollower::following);
        f.AddEnum("endBehaviour", &PathFollower::endBehaviour,
                  {{"Stop", PathFollower::EndBehaviour::Stop},
                   {"Loop", PathFollower::EndBehaviour::Loop},
                   {"PingPong", PathFollower::EndBehaviour::PingPong}});
        f.Add("applyRotation", &PathFollower::applyRotation);
    });
}

}  // namespace engine
