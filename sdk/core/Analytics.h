#pragma once

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ZentuSDK::Analytics {

// One part of an event name: the name of an enum value (anything with a Name(value)), a free
// text, or absent. It only views the text, so it lives within the call it is made for.
class EventPart {
 public:
  EventPart(std::nullopt_t) {}
  EventPart(const char* text) {
    if (text) text_ = text;
  }
  EventPart(std::string_view text) : text_(text) {}
  EventPart(const std::string& text) : text_(text) {}
  EventPart(const std::optional<std::string>& text) {
    if (text) text_ = *text;
  }
  template <class E>
    requires std::is_enum_v<E> && requires(E e) {
      { Name(e) } -> std::convertible_to<std::string_view>;
    }
  EventPart(E value) : text_(Name(value)) {}

  const std::optional<std::string_view>& text() const { return text_; }

 private:
  std::optional<std::string_view> text_;
};

// Every SDK step is reported as a parameterless analytics event whose name is joined from parts.
// Names are cut to the service's limit and held back until the service client is ready (its
// dependency check has finished), then passed on in arrival order. Main thread only.
class Analytics {
 public:
  // A name of more characters is cut to this many.
  static constexpr size_t kMaxEventNameLength = 39;

  // Names held back while the service client is not ready, in arrival order.
  static inline std::vector<std::string> EventList;
  // When false, names that arrive once the client is ready are dropped.
  static inline bool IsEnableAnalytics = true;

  // Joins the parts with "_" (an absent part adds nothing, but its "_" stays) and sends the name.
  // After part i, for every i in `startIn`, the name so far is sent as an event of its own, and
  // the full name is not sent twice when `startIn` holds the last index.
  static void Event(std::initializer_list<EventPart> strs, std::initializer_list<int> startIn = {});
  // Sends one finished name.
  static void Event(std::string_view name);
  // The name cut to kMaxEventNameLength characters (UTF-8 sequences are kept whole).
  static std::optional<std::string> CheckEventNameLength(std::optional<std::string> name);
};

}  // namespace ZentuSDK::Analytics
