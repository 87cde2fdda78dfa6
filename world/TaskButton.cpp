// Task rows fill their labels and open their task once its stars are paid.
#include "world/TaskButton.h"

#include "flow/PlayerProfile.h"
#include "ui/TextLabel.h"
#include "world/TaskUI.h"

void TaskButton::Setup(const std::string& desc, int stars, TaskUI* ui, int idx) {
    numStars = stars;
    taskUI = ui;
    taskIdx = idx;
    if (TextLabel* label = descriptionText.Get()) label->SetText(desc);
    if (TextLabel* label = starsText.Get()) label->SetText(std::to_string(stars));
}

void TaskButton::Click() {
    TaskUI* ui = taskUI.Get();
    PlayerProfile* profile = PlayerProfile::Instance();
    if (!ui || !profile || !profile->UseStars(numStars)) return;
    ui->DoTask(taskIdx);
}
