// The placed cheese trap; it holds the cheese the mice gather around.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class CheeseTrap : public engine::Component {
public:
    engine::Handle<engine::SceneObject> cheese;

    engine::SceneObject* getCheese() const { return cheese.Get(); }
};
