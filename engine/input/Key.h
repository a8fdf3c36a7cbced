#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Keyboard keys by their position on a US layout, independent of the active keyboard layout.
enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Minus, Equals, Comma, Period, Slash,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// The key's name as scripts write it ("A", "Alpha1", "Space", "LeftArrow", "F11").
std::string_view KeyName(Key key);
// Case-insensitive inverse of KeyName; none for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
