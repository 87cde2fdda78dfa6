// Told when the remaining order of a table pool changes (the drive-through listens to its own pool).
#pragma once

class IOrderListener {
public:
    virtual ~IOrderListener() = default;
    virtual void UpdateUI() = 0;
};
