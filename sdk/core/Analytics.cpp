/*
 * Joins event names, cuts them and passes them to the analytics client, or holds them while it is
 * not ready. Both Event forms end in the one taking a finished name.
 */
#include "sdk/core/Analytics.h"

#include <algorithm>
#include <utility>

#include "sdk/core/FireBaseMgr.h"

namespace ZentuSDK::Analytics {
namespace {

bool Contains(std::initializer_list<int> indexes, int index) {
  return std::find(indexes.begin(), indexes.end(), index) != indexes.end();
}

// Bytes up to the end of the first `count` characters of UTF-8 text.
size_t PrefixBytes(const std::string& text, size_t count) {
  size_t characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    // Stops at the lead byte of the first character past the limit: for "aéb" and a count of 2 it
    // returns 3, since é takes two bytes.
    if (!continuation && characters++ == count) return i;
  }
  return text.size();
}

}  // namespace

void Analytics::Event(std::initializer_list<EventPart> strs, std::initializer_list<int> startIn) {
  if (strs.size() == 0) return;
  const int last = static_cast<int>(strs.size()) - 1;
  std::string name;
  int index = 0;
  for (const EventPart& part : strs) {
    // An absent middle part leaves two underscores: "A", none, "B" gives "A__B".
    if (index > 0) name += '_';
    if (part.text()) name += *part.text();
    if (Contains(startIn, index)) Event(name);
    ++index;
  }
  if (!Contains(startIn, last)) Event(name);
}

void Analytics::Event(std::string_view name) {
  std::string cut = *CheckEventNameLength(std::string(name));
  FireBaseMgr& services = FireBaseMgr::Instance();
  if (!services.FirebaseInitialized) {
    EventList.push_back(std::move(cut));
    return;
  }
  if (!IsEnableAnalytics) return;
  std::vector<std::string> held;
  // The list is emptied first and held names go out before the new one, which keeps arrival order.
  held.swap(EventList);
  for (std::string& heldName : held) services.FireBaseAnalytics.Event(std::move(heldName));
  services.FireBaseAnalytics.Event(std::move(cut));
}

std::optional<std::string> Analytics::CheckEventNameLength(std::optional<std::string> name) {
  if (name) name->resize(PrefixBytes(*name, kMaxEventNameLength));
  return name;
}

}  // namespace ZentuSDK::Analytics
