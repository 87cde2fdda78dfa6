// The day mode: a restaurant played as a series of days, each with a fixed number of customers.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Text;
template <class T>
class FieldList;
}  // namespace engine
class DayStartUI;
class DayCompleteUI;

struct Day {
    int numCustomers = 0;
    static void Fields(engine::FieldList<Day>& f);
};

struct Restaurant {
    std::vector<Day> days;
    std::string restaurantName;
    static void Fields(engine::FieldList<Restaurant>& f);
};

// Active only in a scene that holds one.
class DayManager : public engine::Component {
public:
    static inline engine::Handle<DayManager> Instance;

    engine::Handle<engine::Text> titleText;
    engine::Handle<DayStartUI> dayStartUI;
    engine::Handle<DayCompleteUI> dayCompleteUI;
    // Played in a loop.
    std::vector<Restaurant> restaurants;
    int currDayIdx = 0;
    // Grows without bound; the restaurant is this index modulo the list's size.
    int currRestaurantIdx = 0;
    int currCustomersServed = 0;

    DayManager();
    DayManager(const DayManager& o);

    // Null while no restaurant is authored.
    const Restaurant* CurrentRestaurant() const;
    int GetCurrDayNumCustomers() const;
    // A star reached the meter. Ignored between a completed day and the next one.
    void ReportCustomerServed();
    void NextDay();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void CompleteDay();
    void Store() const;
    void LoadScene();

    bool dayComplete_ = false;
};
