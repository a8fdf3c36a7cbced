#include "engine/platform/PlayerPrefs.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/platform/PrefsDatabase.h"

namespace engine {
namespace {

// Bitwise for floats, so that storing -0.0 over 0.0 (or one NaN over another) counts as a change.
bool SameValue(const PrefValue& a, const PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

// The store: the values in memory, which keys changed since the last save, and the file.
// After a successful save the file holds exactly `values`.
struct Store {
  PrefMap values;
  PrefKeySet pending;
  bool deleteAllPending = false;
  bool open = false;
  std::unique_ptr<PrefsDatabase> database;

  // A process that ends without Close (return from main, exit()) still saves: this store is a
  // function-local static, destroyed at exit.
  ~Store() { Close(); }

  void Set(std::string_view key, PrefValue value) {
    const auto entry = values.find(key);
    if (entry == values.end()) {
      values.emplace(std::string(key), std::move(value));
    } else if (!SameValue(entry->second, value)) {
      entry->second = std::move(value);
    } else {
      return;
    }
    if (pending.find(key) == pending.end()) pending.emplace(key);
  }

  template <class T>
  const T* Find(std::string_view key) const {
    const auto entry = values.find(key);
    return entry == values.end() ? nullptr : std::get_if<T>(&entry->second);
  }

  void Save() {
    if (pending.empty() && !deleteAllPending) return;
    // Without a file (it could not be opened) there is nowhere to write; memory stays as it is.
    if (database && !database->Commit(deleteAllPending, pending, values)) return;
    pending.clear();
    deleteAllPending = false;
  }

  void Close() {
    Save();
    database.reset();
    values.clear();
    pending.clear();
    deleteAllPending = false;
    open = false;
  }
};

Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace

void PlayerPrefs::Open(const std::string& databaseFile) {
  Store& store = TheStore();
  store.Close();
  store.database = PrefsDatabase::Open(databaseFile, store.values);
  store.open = true;
}

void PlayerPrefs::Close() { TheStore().Close(); }
bool PlayerPrefs::IsOpen() { return TheStore().open; }

int PlayerPrefs::GetInt(std::string_view key, int fallback) {
  const int* value = TheStore().Find<int>(key);
  return value ? *value : fallback;
}

void PlayerPrefs::SetInt(std::string_view key, int value) { TheStore().Set(key, value); }

float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
  const float* value = TheStore().Find<float>(key);
  return value ? *value : fallback;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) { TheStore().Set(key, value); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
  const std::string* value = TheStore().Find<std::string>(key);
  return value ? *value : std::string(fallback);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  TheStore().Set(key, PrefValue(std::in_place_type<std::string>, value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
  const PrefMap& values = TheStore().values;
  return values.find(key) != values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  Store& store = TheStore();
  const auto entry = store.values.find(key);
  if (entry == store.values.end()) return;
  store.pending.insert(entry->first);
  store.values.erase(entry);
}

void PlayerPrefs::DeleteAll() {
  Store& store = TheStore();
  store.values.clear();
  store.pending.clear();
  store.deleteAllPending = true;
}

void PlayerPrefs::Save() { TheStore().Save(); }

std::vector<PrefEntry> PlayerPrefs::Entries() {
  const PrefMap& values = TheStore().values;
  std::vector<PrefEntry> entries;
  entries.reserve(values.size());
  for (const auto& [key, value] : values) {
    PrefEntry& entry = entries.emplace_back();
    entry.key = key;
    if (const int* i = std::get_if<int>(&value)) {
      entry.type = PrefEntry::Type::Int;
      entry.intValue = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      entry.type = PrefEntry::Type::Float;
      entry.floatValue = *f;
    } else {
      entry.type = PrefEntry::Type::String;
      entry.stringValue = std::get<std::string>(value);
    }
  }
  std::sort(entries.begin(), entries.end(),
            [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
  return entries;
}

}  // namespace engine
