// Which skin the cook wears; for now only the worn index the main player loads when it is created.
#pragma once

#include "engine/core/Component.h"

class SkinManager : public engine::Component {
public:
    static inline engine::Handle<SkinManager> Instance;
    int skinIndex = 0;
};
