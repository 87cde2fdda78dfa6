// What a video pad offers the player: entering and leaving it, and its own offer panel.
#pragma once

class IVideoCollector {
public:
    virtual ~IVideoCollector() = default;
    virtual void EnterArea() = 0;
    virtual void LeaveArea() = 0;
    virtual bool CanTrigger() = 0;
    virtual void ShowUI() = 0;
    virtual void HideUI() = 0;
};
