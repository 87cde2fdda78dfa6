// Something a lock holds shut until the lock opens (the level-completion doors' chain).
#pragma once

#include "engine/core/Component.h"

class Lockable : public engine::Component {
public:
    virtual void Unlock() = 0;
};
