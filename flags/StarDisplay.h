// What the star manager offers the star switch, so turning stars on needs no knowledge of the economy folder.
#pragma once

// The star manager implements this; ABTestManager::EnableStars finds it among the loaded components.
class StarDisplay {
public:
    virtual ~StarDisplay() = default;
    virtual bool ShowStars() const = 0;
    virtual void SetShowStars(bool on) = 0;
    virtual void RefreshStars() = 0;
};
