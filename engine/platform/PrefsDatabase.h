#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Inside the preference store: the values as kept in memory and the SQLite file behind them.
using PrefValue = std::variant<int, float, std::string>;
// Hashed rather than ordered: lookups by a string_view key are the hot path.
struct PrefKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>()(key); }
};
using PrefMap = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;
using PrefKeySet = std::set<std::string, std::less<>>;

// The preference table of one SQLite file (WAL journal, full sync). Every key and value travels as a
// bound parameter.
class PrefsDatabase {
 public:
  // Opens or creates the file and reads every entry into `values`. A file that is not a database,
  // fails its quick check or has another schema is renamed aside (never deleted) and a fresh one is
  // created. A file or folder this process cannot write is only read: `values` holds what is saved
  // and the result is null, with one line saying progress will not be saved. Returns null, after
  // logging, when no usable file can be had; `values` is then empty.
  static std::unique_ptr<PrefsDatabase> Open(const std::string& file, PrefMap& values);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Writes the `changed` keys as they stand in `values` (a key missing there is deleted), after
  // emptying the table when `deleteAll`, in one transaction. False, after logging, leaves the file as
  // it was.
  bool Commit(bool deleteAll, const PrefKeySet& changed, const PrefMap& values);

  const std::string& file() const { return file_; }

 private:
  struct Statements;
  PrefsDatabase(std::string file, sqlite3* db, std::unique_ptr<Statements> statements);
  // One attempt at Open; throws when the file cannot be used.
  static std::unique_ptr<PrefsDatabase> Attach(const std::string& file, PrefMap& values);

  std::string file_;
  sqlite3* db_;
  std::unique_ptr<Statements> statements_;
};

}  // namespace engine
