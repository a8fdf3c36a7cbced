#include "engine/platform/PrefsDatabase.h"

#include <sqlite3.h>

#include <cctype>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/DataFiles.h"

namespace engine {
namespace {

constexpr int kSchemaVersion = 1;
constexpr const char* kNotSaved = "progress will not be saved";

// `value` has no declared type, so SQLite keeps each value in the storage class it was bound with
// (a float stays REAL, a numeric-looking string stays TEXT). SQLite has no NaN: NULL stands for it.
constexpr std::string_view kCreateTable =
    "CREATE TABLE prefs (\n"
    "  key TEXT PRIMARY KEY NOT NULL,\n"
    "  type TEXT NOT NULL,\n"
    "  value,\n"
    "  CHECK (type = 'int' AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647\n"
    "      OR type = 'float' AND typeof(value) IN ('real', 'null')\n"
    "      OR type = 'string' AND typeof(value) = 'text')\n"
    ") WITHOUT ROWID";

constexpr const char* kTypeNames[] = {"int", "float", "string"};  // in PrefValue's order

// Why the file could not be used. `damaged` files are moved aside; others (locked, missing folder,
// disk errors) are left alone. A file found `readOnly` is read without a connection to write.
struct Failure {
  std::string reason;
  bool damaged = false;
  bool readOnly = false;
};

[[noreturn]] void Fail(sqlite3* db, int rc, std::string_view what) {
  const int primary = rc & 0xff;
  throw Failure{std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)),
                primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT};
}

[[noreturn]] void FailDamaged(std::string reason) { throw Failure{std::move(reason), true}; }

struct ConnectionCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

Statement Prepare(sqlite3* db, std::string_view sql, unsigned flags = 0) {
  sqlite3_stmt* statement = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), flags, &statement,
                                    nullptr);
  Statement owned(statement);
  if (rc != SQLITE_OK) Fail(db, rc, "preparing a statement");
  return owned;
}

// Steps once; true while there is a row.
bool StepRow(sqlite3* db, sqlite3_stmt* statement, std::string_view what) {
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) Fail(db, rc, what);
  return false;
}

// Runs a statement that returns no rows and leaves it ready for the next binding.
void Run(sqlite3* db, sqlite3_stmt* statement, std::string_view what) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  if (rc != SQLITE_DONE) Fail(db, rc, what);
}

void Execute(sqlite3* db, const char* sql) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Fail(db, rc, sql);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
              : std::string_view();
}

sqlite3_int64 QueryInteger(sqlite3* db, std::string_view sql) {
  Statement statement = Prepare(db, sql);
  return StepRow(db, statement.get(), sql) ? sqlite3_column_int64(statement.get(), 0) : 0;
}

void CheckIntegrity(sqlite3* db) {
  Statement statement = Prepare(db, "PRAGMA quick_check");
  const bool answered = StepRow(db, statement.get(), "quick check");
  const std::string_view verdict = answered ? ColumnText(statement.get(), 0) : "no answer";
  if (verdict != "ok") FailDamaged("quick check: " + std::string(verdict));
}

// True for a file with nothing in it yet (new, or cut off before its schema was committed).
bool CheckSchema(sqlite3* db) {
  const sqlite3_int64 objects = QueryInteger(db, "SELECT count(*) FROM sqlite_master");
  const sqlite3_int64 version = QueryInteger(db, "PRAGMA user_version");
  if (objects == 0 && version == 0) return true;

  Statement table = Prepare(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
  const bool ours = objects == 1 && version == kSchemaVersion && StepRow(db, table.get(), "schema") &&
                    ColumnText(table.get(), 0) == kCreateTable;
  if (!ours) FailDamaged("unexpected schema");
  return false;
}

void CreateSchema(sqlite3* db) {
  const std::string script = "BEGIN IMMEDIATE;\n" + std::string(kCreateTable) +
                             ";\nPRAGMA user_version = " + std::to_string(kSchemaVersion) +
                             ";\nCOMMIT;";
  const int rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Fail(db, rc, "creating the table");
}

std::optional<PrefValue> ReadValue(sqlite3_stmt* row) {
  const std::string_view type = ColumnText(row, 1);
  const int storage = sqlite3_column_type(row, 2);
  if (type == kTypeNames[0] && storage == SQLITE_INTEGER) {
    const sqlite3_int64 value = sqlite3_column_int64(row, 2);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return {};
    return PrefValue(std::in_place_index<0>, static_cast<int>(value));
  }
  if (type == kTypeNames[1] && storage == SQLITE_FLOAT)
    return PrefValue(std::in_place_index<1>, static_cast<float>(sqlite3_column_double(row, 2)));
  if (type == kTypeNames[1] && storage == SQLITE_NULL)
    return PrefValue(std::in_place_index<1>, std::numeric_limits<float>::quiet_NaN());
  if (type == kTypeNames[2] && storage == SQLITE_TEXT)
    return PrefValue(std::in_place_index<2>, std::string(ColumnText(row, 2)));
  return {};
}

void LoadValues(sqlite3* db, PrefMap& values) {
  Statement rows = Prepare(db, "SELECT key, type, value FROM prefs");
  while (StepRow(db, rows.get(), "reading preferences")) {
    std::optional<PrefValue> value = ReadValue(rows.get());
    std::string key(ColumnText(rows.get(), 0));
    if (!value) FailDamaged("entry \"" + key + "\" does not match its type");
    values.emplace(std::move(key), std::move(*value));
  }
}

void BindText(sqlite3* db, sqlite3_stmt* statement, int index, std::string_view text) {
  const int rc = sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                                     SQLITE_UTF8);
  if (rc != SQLITE_OK) Fail(db, rc, "binding");
}

void BindValue(sqlite3* db, sqlite3_stmt* statement, int index, const PrefValue& value) {
  int rc = SQLITE_OK;
  switch (value.index()) {
    case 0: rc = sqlite3_bind_int64(statement, index, std::get<0>(value)); break;
    case 1: rc = sqlite3_bind_double(statement, index, std::get<1>(value)); break;
    default: return BindText(db, statement, index, std::get<2>(value));
  }
  if (rc != SQLITE_OK) Fail(db, rc, "binding");
}

std::filesystem::path Absolute(const std::string& file) {
  std::error_code ignored;
  return std::filesystem::absolute(file, ignored);
}

std::string FolderOf(const std::string& file) { return Absolute(file).parent_path().string(); }

bool Writable(const std::string& file) {
  return !AppFolders::IsReadOnly(FolderOf(file)) && !AppFolders::IsReadOnly(file);
}

// A URI for sqlite3_open_v2 with SQLITE_OPEN_URI: "file:" and the absolute path, every byte but
// the unreserved ones percent-encoded, then the query.
std::string FileUri(const std::string& file, std::string_view query) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : Absolute(file).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += {'%', kHex[c >> 4], kHex[c & 15]};
    }
  }
  return uri + "?" + std::string(query);
}

// Reads the values of a file this process cannot write through a read-only connection, closed again
// at once. SQLite keeps the index of a WAL log in a "-shm" file beside it, which a read-only folder
// cannot take: there the file is opened as immutable, unless a log is there to be read.
void ReadSaved(const std::string& file, PrefMap& values) {
  std::error_code missing;
  const bool immutable = AppFolders::IsReadOnly(FolderOf(file)) && !std::filesystem::exists(file + "-wal", missing);
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(FileUri(file, immutable ? "immutable=1" : "mode=ro").c_str(), &raw,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  Connection db(raw);
  if (rc != SQLITE_OK) Fail(db.get(), rc, "opening");
  sqlite3_extended_result_codes(db.get(), 1);
  CheckIntegrity(db.get());
  if (!CheckSchema(db.get())) LoadValues(db.get(), values);
}

// The store of a file or folder this process cannot write: what is saved, and one line saying that
// nothing more will be.
void OpenReadOnly(const std::string& file, PrefMap& values) {
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) {
    Log::Warning("PlayerPrefs: cannot create " + file + " in a read-only folder; starting on defaults, and " +
                 kNotSaved);
    return;
  }
  try {
    ReadSaved(file, values);
    Log::Warning("PlayerPrefs: " + file + " is read-only; going on with what it holds, but " + kNotSaved);
  } catch (const Failure& failure) {
    values.clear();
    Log::Error("PlayerPrefs: " + file + " is read-only and " + (failure.damaged ? "damaged" : "unreadable") + " (" +
               failure.reason + "); starting on defaults, and " + kNotSaved);
  }
}

}  // namespace

struct PrefsDatabase::Statements {
  Statement begin, commit, upsert, remove, removeAll;
};

PrefsDatabase::PrefsDatabase(std::string file, sqlite3* db, std::unique_ptr<Statements> statements)
    : file_(std::move(file)), db_(db), statements_(std::move(statements)) {}

PrefsDatabase::~PrefsDatabase() {
  statements_.reset();
  sqlite3_close_v2(db_);
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::string& file, PrefMap& values) {
  if (!Writable(file)) {
    OpenReadOnly(file, values);
    return nullptr;
  }
  try {
    return Attach(file, values);
  } catch (const Failure& failure) {
    values.clear();
    if (failure.readOnly) {
      OpenReadOnly(file, values);
      return nullptr;
    }
    if (!failure.damaged) {
      Log::Error("PlayerPrefs: cannot use " + file + " (" + failure.reason +
                 "); preferences stay in memory only");
      return nullptr;
    }
    const auto [aside, error] = MoveAside(file, {"-wal", "-shm", "-journal"});
    if (error) {
      Log::Error("PlayerPrefs: " + file + " is damaged (" + failure.reason + ") and could not be moved to " +
                 aside + " (" + error.message() + "); preferences stay in memory only");
      return nullptr;
    }
    Log::Error("PlayerPrefs: " + file + " is damaged (" + failure.reason + "); moved it to " + aside +
               " and started empty");
  }

  try {
    return Attach(file, values);
  } catch (const Failure& failure) {
    values.clear();
    Log::Error("PlayerPrefs: cannot create " + file + " (" + failure.reason +
               "); preferences stay in memory only");
    return nullptr;
  }
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::Attach(const std::string& file, PrefMap& values) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  Connection db(raw);
  if (rc != SQLITE_OK) Fail(db.get(), rc, "opening");
  sqlite3_extended_result_codes(db.get(), 1);
  // Another process (a second instance, the sqlite3 tool) may hold the lock for a moment.
  sqlite3_busy_timeout(db.get(), 2000);
  if (sqlite3_db_readonly(db.get(), "main") == 1) throw Failure{"read-only", false, true};

  // Until the file has passed every check, nothing writes to it and closing it does not checkpoint
  // the log into it: a damaged file is moved aside as it was found, log and all.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  CheckIntegrity(db.get());
  const bool fresh = CheckSchema(db.get());

  // WAL: a commit is one append to the log, and a kill at any point leaves either the last
  // committed state or the one before it; a torn tail of the log is ignored on the next open.
  // FULL syncs the log on every commit, so a Save also survives a power cut; saves are rare
  // (a purchase, a setting, the end of a run), so their one fsync each is cheap.
  Execute(db.get(), "PRAGMA journal_mode = WAL");
  Execute(db.get(), "PRAGMA synchronous = FULL");
  if (fresh) CreateSchema(db.get());
  LoadValues(db.get(), values);

  auto prepare = [&db](std::string_view sql) {
    return Prepare(db.get(), sql, SQLITE_PREPARE_PERSISTENT);
  };
  auto statements = std::make_unique<Statements>(Statements{
      prepare("BEGIN IMMEDIATE"),
      prepare("COMMIT"),
      prepare("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"),
      prepare("DELETE FROM prefs WHERE key = ?1"),
      prepare("DELETE FROM prefs"),
  });
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return std::unique_ptr<PrefsDatabase>(new PrefsDatabase(file, db.release(), std::move(statements)));
}

bool PrefsDatabase::Commit(bool deleteAll, const PrefKeySet& changed, const PrefMap& values) {
  Statements& s = *statements_;
  try {
    Run(db_, s.begin.get(), "beginning");
    if (deleteAll) Run(db_, s.removeAll.get(), "deleting all");
    for (const std::string& key : changed) {
      const auto entry = values.find(key);
      if (entry == values.end()) {
        BindText(db_, s.remove.get(), 1, key);
        Run(db_, s.remove.get(), "deleting");
      } else {
        BindText(db_, s.upsert.get(), 1, key);
        BindText(db_, s.upsert.get(), 2, kTypeNames[entry->second.index()]);
        BindValue(db_, s.upsert.get(), 3, entry->second);
        Run(db_, s.upsert.get(), "writing");
      }
    }
    Run(db_, s.commit.get(), "committing");
    return true;
  } catch (const Failure& failure) {
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    Log::Error("PlayerPrefs: saving to " + file_ + " failed (" + failure.reason +
               "); the changes stay pending");
    return false;
  }
}

}  // namespace engine
