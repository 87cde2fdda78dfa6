// What a pay-in pad offers the paying player: unlock areas, upgradable stations and the player and tip upgrades.
#pragma once

// Operations in the order the player calls them; `AddCoins` receives coins already taken from the wallet.
class ICoinCollector {
public:
    virtual ~ICoinCollector() = default;
    // True when the pad needs nothing more, which stops the player paying into it.
    virtual bool AddCoins(int amt) = 0;
    virtual void EnterArea() = 0;
    virtual void LeaveArea() = 0;
    // Whether paying may start when the player enters.
    virtual bool CanTrigger() = 0;
    // Coins still needed; the player never pays more than this per step.
    virtual int GetAmountLeft() = 0;
};
