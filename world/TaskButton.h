// A row of the task list: the task's text and star price; pressing it spends the stars and opens the build popup.
#pragma once

#include <string>

#include "engine/core/Component.h"

class TaskUI;
class TextLabel;

class TaskButton : public engine::Component {
public:
    engine::Handle<TextLabel> descriptionText;
    engine::Handle<TextLabel> starsText;
    int numStars = 1;
    int taskIdx = 0;
    engine::Handle<TaskUI> taskUI;

    void Setup(const std::string& desc, int stars, TaskUI* ui, int idx);
    // Spends the stars and opens the task; without enough stars nothing happens.
    void Click();
};
