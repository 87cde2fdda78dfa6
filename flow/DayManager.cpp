// The day cycle: counts served customers, rolls days and restaurants over and stores where the player is.
#include "flow/DayManager.h"

#include "dining/CustomerManager.h"
#include "economy/StarManager.h"
#include "engine/content/FieldList.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "flow/CoinCount.h"
#include "flow/DayCompleteUI.h"
#include "flow/DayStartUI.h"
#include "player/MainPlayer.h"
#include "player/MobileInput.h"

namespace {
// These three names are the save format; changing one loses the player's place. The day index
// starts at 0, and the served count belongs to that day alone.
constexpr const char* kDayKey = "currDayIdx";
constexpr const char* kRestaurantKey = "currRestaurantIdx";
constexpr const char* kServedKey = "currCustomersServed";

// Keeps the result in 0 to n - 1 for negative input too: 7 and 3 give 1, and -1 and 3 give 2,
// where a plain % would give -1. n must not be zero, so callers rule out empty lists first.
int Modulo(int i, int n) { return ((i % n) + n) % n; }
}  // namespace

void Day::Fields(engine::FieldList<Day>& f) { f.Add("numCustomers", &Day::numCustomers); }

void Restaurant::Fields(engine::FieldList<Restaurant>& f) {
    f.Add("days", &Restaurant::days);
    f.Add("restaurantName", &Restaurant::restaurantName);
}

DayManager::DayManager() { RegisterInvoke("LoadScene", &DayManager::LoadScene); }
// dayComplete_ is not copied, so a copy starts with its day open. The invoke name is registered
// again for the copy.
DayManager::DayManager(const DayManager& o)
    : Component(o),
      titleText(o.titleText),
      dayStartUI(o.dayStartUI),
      dayCompleteUI(o.dayCompleteUI),
      restaurants(o.restaurants),
      currDayIdx(o.currDayIdx),
      currRestaurantIdx(o.currRestaurantIdx),
      currCustomersServed(o.currCustomersServed) {
    RegisterInvoke("LoadScene", &DayManager::LoadScene);
}

const Restaurant* DayManager::CurrentRestaurant() const {
    if (restaurants.empty()) return nullptr;
    return &restaurants[static_cast<size_t>(Modulo(currRestaurantIdx, static_cast<int>(restaurants.size())))];
}

// Gives 0 when there is no restaurant or it has no days, so callers need no check of their own.
int DayManager::GetCurrDayNumCustomers() const {
    const Restaurant* r = CurrentRestaurant();
    if (!r || r->days.empty()) return 0;
    return r->days[static_cast<size_t>(Modulo(currDayIdx, static_cast<int>(r->days.size())))].numCustomers;
}

// Restores the saved place before OnStart uses it to set up the day.
void DayManager::OnCreate() {
    Instance = this;
    currDayIdx = engine::Prefs::GetInt(kDayKey, 0);
    currRestaurantIdx = engine::Prefs::GetInt(kRestaurantKey, 0);
    currCustomersServed = engine::Prefs::GetInt(kServedKey, 0);
    const Restaurant* r = CurrentRestaurant();
    if (!r) {
        engine::Log::Error("DayManager: no restaurants authored; the day cycle does nothing");
        return;
    }
    if (r->days.empty()) engine::Log::Error("DayManager: restaurant '" + r->restaurantName + "' has no days");
    if (titleText) titleText->SetText(r->restaurantName);
}

void DayManager::OnDestroy() {
    // Clears the shared handle only if it still points here, so a manager that has since taken
    // over stays reachable.
    if (Instance.Get() == this) Instance.Reset();
}

void DayManager::OnStart() {
    // The stored index counts from 0, the label from 1.
    if (dayStartUI) dayStartUI->Show(currDayIdx + 1);
    const int numCustomers = GetCurrDayNumCustomers();
    // A day left halfway is resumed: with 10 customers and 4 served, the meter starts at 4 of 10
    // and 6 customers are still to come.
    if (StarManager* stars = StarManager::Instance.Get()) stars->Set(currCustomersServed, numCustomers);
    if (CustomerManager* customers = CustomerManager::Instance.Get())
        customers->SetupForDay(numCustomers - currCustomersServed);
}

void DayManager::ReportCustomerServed() {
    if (dayComplete_) return;
    ++currCustomersServed;
    // Saved after each customer, so leaving in mid-day keeps the progress.
    engine::Prefs::SetInt(kServedKey, currCustomersServed);
    if (currCustomersServed >= GetCurrDayNumCustomers()) CompleteDay();
}

// Shows the panel for the finished day, then moves the indices on and saves them. The order
// matters, because the panel needs the day number from before the increment.
void DayManager::CompleteDay() {
    const Restaurant* r = CurrentRestaurant();
    if (!r) return;
    // Makes further reports do nothing; otherwise they would count towards the next day, whose
    // indices are already set below.
    dayComplete_ = true;
    const int numDays = static_cast<int>(r->days.size());
    if (dayCompleteUI) dayCompleteUI->Show(currDayIdx + 1, numDays);
    ++currDayIdx;
    // After the last day the next restaurant starts at its first day with a reset wallet. With
    // three days, index 2 becomes 3, which wraps to 0.
    if (currDayIdx >= numDays) {
        ++currRestaurantIdx;
        currDayIdx = 0;
        CoinCount::ResetWallet();
    }
    currCustomersServed = 0;
    Store();
    if (MainPlayer* cook = MainPlayer::Instance.Get())
        if (auto* input = cook->sceneObject().GetComponentInChildren<MobileInput>(true)) input->SetEnabled(false);
}

void DayManager::Store() const {
    engine::Prefs::SetInt(kDayKey, currDayIdx);
    engine::Prefs::SetInt(kRestaurantKey, currRestaurantIdx);
    engine::Prefs::SetInt(kServedKey, currCustomersServed);
}

// Only has to reload the scene: CompleteDay has already saved the new place, and OnCreate reads it
// back.
void DayManager::NextDay() { Invoke("LoadScene", 0.5f); }

void DayManager::LoadScene() { world().LoadScene("SampleScene"); }
