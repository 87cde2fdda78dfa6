// The town's play button: shows the next level number and starts the level.
#pragma once

#include "engine/core/Component.h"

class TextLabel;

class PlayButton : public engine::Component {
public:
    engine::Handle<TextLabel> levelNumText;

    PlayButton();
    PlayButton(const PlayButton& o);

    void Play();
    void OnStart() override;

private:
    void LoadLevelScene();
};
