// The kinds of food and drink an item can be; the numbers are stored and authored, so they never change.
#pragma once

enum class FoodType {
    Burger = 0,
    Fries = 1,
    Pizza = 2,
    Hotdog = 3,
    Slushie = 4,
    Donut = 5,
    CoffeeCup = 6,
    Cake = 7,
    Pie = 8,
    Lollipop = 9,
    CandyCane = 10,
    Nuggets = 11,
    IceCreamCone = 12,
    Fish = 13,
    Crab = 14,
    Taco = 15,
    Burrito = 16,
    Spaghetti = 17,
    Steak = 18,
    Croissant = 19,
    ChocolateCake = 20,
};
