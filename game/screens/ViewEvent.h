#pragma once

#include <variant>

#include "engine/core/Color.h"

// Every event a screen's view raises for its presenter.
enum class ViewEvent {
  Sign = 0, MoreGame = 1, Back = 2, Next = 3, LoadScene = 4, Exit = 5, Rate = 6, Share = 7, Rank = 8,
  Level = 9, Achievement = 10, Set = 11, FreeCoins = 12, Game1 = 13, Game2 = 14, PreCar = 15, NextCar = 16,
  BuyCar = 17, ShowColor = 18, ChangeColor = 19, ColorRest = 20, ApplyColor = 21, Upgrade = 22, Bonus = 23,
  Sound = 24, Mirrors = 25, CameraChange = 26, ControlChange = 27, Locked = 28, SelectedMap = 29,
  SelectedType = 30, Resume = 31, Restart = 32, Menu = 33, Left = 34, Right = 35, Brake = 36, Throttle = 37,
  Pause = 38, Full = 39, Horn = 40, Ghost = 41, Calibrate = 42, Sensitivity = 43, DeadZone = 44,
  TuningSet = 45,
};

// What an event carries: nothing, an index, a pressed flag, a colour or an amount.
using ViewPayload = std::variant<std::monostate, int, bool, engine::Color, float>;

// The payload's value when it has that type, else the fallback.
template <class T>
T PayloadAs(const ViewPayload& o, T fallback = {}) {
  const T* value = std::get_if<T>(&o);
  return value ? *value : fallback;
}
