// The lasting home of the booster pools; the restaurant's booster manager takes the fifth list.
#pragma once

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"

class BoosterHolder : public engine::Component {
public:
    static inline engine::Handle<BoosterHolder> Instance;

    std::vector<engine::TemplateRef> boosterPrefabs;
    std::vector<engine::TemplateRef> boosterPrefabs2;
    std::vector<engine::TemplateRef> boosterPrefabs3;
    std::vector<engine::TemplateRef> boosterPrefabs4;
    std::vector<engine::TemplateRef> boosterPrefabs5;

    void OnCreate() override;
};
