/*
 * Tests the static key-value store PlayerPrefs against files in a temporary folder. The fixture
 * closes the store after a test, and Reopen sends the contents through the file, so values can be
 * checked both in memory and as read back. A separate SQL handle on the same file shows what has
 * been written at a given moment. The later tests hand Open a file it cannot use: a damaged one
 * must be moved aside byte for byte and give way to an empty store, an unreachable one must lead
 * to a store in memory.
 */
#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "tests/engine/platform/PlatformTestSupport.h"

namespace engine {
namespace {

using test::LogCapture;
using test::RawDatabase;
using test::TempFolder;

class PlayerPrefsTest : public ::testing::Test {
 protected:
  // The store is static and outlives the fixture object, so it is closed here, before folder_ and
  // file_ are destroyed. Some tests have closed it already, so a second Close must do no harm.
  void TearDown() override { PlayerPrefs::Close(); }
  // Close writes the pending changes and Open reads them back, so what a test sees afterwards came
  // from the file and not from memory.
  void Reopen() {
    PlayerPrefs::Close();
    PlayerPrefs::Open(file_);
  }

  TempFolder folder_;
  // Initialised from folder_, so it must stay declared after it.
  std::string file_ = folder_.File("prefs.db");
};

TEST_F(PlayerPrefsTest, EveryTypeRoundTripsExactlyThroughTheFile) {
  const int ints[] = {0, -1, 42, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  // Values that a detour through decimal text or a plain comparison could lose: the sign of -0.0f,
  // the smallest denormal, both ends of the range and the infinities.
  const float floats[] = {0.1f, -0.0f, 1.0f / 3.0f, std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  // "true" and "12" must stay strings although they look like other types. The quotes and the SQL
  // fragment would break a statement built by pasting text together, and the explicit length 10
  // keeps the bytes after the NUL.
  const std::string strings[] = {"", "true", "12", "路径存在错误", "it's \"quoted\"",
                                 "'); DROP TABLE prefs; --", std::string("nul\0inside", 10)};

  PlayerPrefs::Open(file_);
  for (size_t i = 0; i < std::size(ints); ++i) PlayerPrefs::SetInt("int" + std::to_string(i), ints[i]);
  for (size_t i = 0; i < std::size(floats); ++i) PlayerPrefs::SetFloat("float" + std::to_string(i), floats[i]);
  for (size_t i = 0; i < std::size(strings); ++i) PlayerPrefs::SetString("string" + std::to_string(i), strings[i]);
  PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  PlayerPrefs::SetString("key with 'quote'; --", "v");
  PlayerPrefs::SetFloat("zero", 0.0f);
  PlayerPrefs::Save();
  // The Save before this line put 0.0f in the file. A store that skipped writes by comparing with
  // == would drop this one, and the sign check after reopening would fail.
  PlayerPrefs::SetFloat("zero", -0.0f);  // equal to 0.0f, and still a change

  // The same checks run twice, first on the values just set, then on those read from the file. The
  // fallbacks 7, 7.0f and "fallback" are not among the stored values, so a lost key cannot pass
  // for a found one.
  for (bool fromFile : {false, true}) {
    SCOPED_TRACE(fromFile ? "after reopening" : "in memory");
    if (fromFile) Reopen();
    for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(PlayerPrefs::GetInt("int" + std::to_string(i), 7), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) {
      const float stored = PlayerPrefs::GetFloat("float" + std::to_string(i), 7.0f);
      // Compares bits because == calls -0.0f and 0.0f equal. NaN is checked apart with isnan, so
      // its exact bits are left open.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(stored), std::bit_cast<std::uint32_t>(floats[i])) << floats[i];
    }
    for (size_t i = 0; i < std::size(strings); ++i)
      EXPECT_EQ(PlayerPrefs::GetString("string" + std::to_string(i), "fallback"), strings[i]);
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 0.0f)));
    EXPECT_EQ(PlayerPrefs::GetString("key with 'quote'; --"), "v");
    EXPECT_TRUE(std::signbit(PlayerPrefs::GetFloat("zero", 1.0f)));
  }
  // One row for each key: 5 ints, 8 floats and 7 strings, plus "nan", the quoted key and "zero",
  // make 23. Setting "zero" twice must not add a second row.
  EXPECT_EQ(RawDatabase(file_).Text("SELECT count(*) FROM prefs"),
            std::to_string(std::size(ints) + std::size(floats) + std::size(strings) + 3));
}

TEST_F(PlayerPrefsTest, AKeyHoldsOneTypeAndASetOfAnotherTypeReplacesIt) {
  PlayerPrefs::Open(file_);
  PlayerPrefs::SetInt("k", 5);
  // A getter of another type does not convert: it returns its fallback, as for a missing key,
  // while HasKey still answers true.
  EXPECT_EQ(PlayerPrefs::GetFloat("k", 1.5f), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("k", "none"), "none");
  EXPECT_TRUE(PlayerPrefs::HasKey("k"));

  PlayerPrefs::SetFloat("k", 2.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("k", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("k", 0.0f), 2.5f);

  PlayerPrefs::SetString("s", "3");
  // The string "3" is not parsed into a number either.
  EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);

  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("k", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("k", 0.0f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("s"), "3");
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 9), 9);
  EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
}

TEST_F(PlayerPrefsTest, DeletesReachTheFileOnSave) {
  PlayerPrefs::Open(file_);
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetInt("c", 3);
  PlayerPrefs::Save();
  PlayerPrefs::DeleteKey("b");
  // Deleting a key that does not exist is allowed and must not disturb the save that follows.
  PlayerPrefs::DeleteKey("never-there");
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::Save();
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);

  // Deleting everything, then setting again, all in one save.
  PlayerPrefs::DeleteAll();
  // The file still holds "a" = 1 here. The save has to clear the old rows before it writes the new
  // ones; in the other order "a" = 10 and "d" would be lost.
  PlayerPrefs::SetInt("a", 10);
  PlayerPrefs::SetInt("d", 4);
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
  PlayerPrefs::Save();
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 10);
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
  EXPECT_EQ(PlayerPrefs::GetInt("d"), 4);

  // A key set and deleted again before the save leaves nothing behind; Close saves DeleteAll.
  PlayerPrefs::SetInt("e", 5);
  PlayerPrefs::DeleteKey("e");
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Close();
  EXPECT_FALSE(std::filesystem::exists(file_ + "-wal"));  // closing folds the log into the file
  EXPECT_EQ(RawDatabase(file_).Text("SELECT count(*) FROM prefs"), "0");
}

TEST_F(PlayerPrefsTest, ChangesReachTheFileOnlyOnSaveOrClose) {
  PlayerPrefs::Open(file_);
  // Opened beside the running store, so its queries see the file and not the store's pending
  // changes. The first count of "0" also needs Open to have created the prefs table already.
  RawDatabase raw(file_);
  const std::string count = "SELECT count(*) FROM prefs";
  const std::string valueOfA = "SELECT value FROM prefs WHERE key = 'a'";

  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  EXPECT_EQ(raw.Text(count), "0");
  PlayerPrefs::Save();
  EXPECT_EQ(raw.Text(count), "2");

  PlayerPrefs::SetInt("a", 11);
  PlayerPrefs::DeleteKey("b");
  // Both an overwrite and a deletion are pending here, so the file must still show the old value 1
  // and both rows.
  EXPECT_EQ(raw.Text(valueOfA), "1");
  EXPECT_EQ(raw.Text(count), "2");
  PlayerPrefs::Save();
  EXPECT_EQ(raw.Text(valueOfA), "11");
  EXPECT_EQ(raw.Text(count), "1");

  PlayerPrefs::DeleteAll();
  EXPECT_EQ(raw.Text(count), "1");
  PlayerPrefs::SetString("c", "x");
  PlayerPrefs::Close();
  // The count is 1 before and after Close, once for the old "a" and once for the new "c". Only the
  // next query, which reads type and value, shows that the row was exchanged.
  EXPECT_EQ(raw.Text(count), "1");
  EXPECT_EQ(raw.Text("SELECT type || ':' || value FROM prefs"), "string:x");
}

TEST_F(PlayerPrefsTest, EntriesListEveryKeyInKeyOrder) {
  PlayerPrefs::Open(file_);
  PlayerPrefs::SetFloat("a", 0.5f);
  PlayerPrefs::SetInt("C", 3);
  PlayerPrefs::SetString("b", "text");
  PlayerPrefs::SetInt("a2", 2);

  // Keys are ordered by their bytes: "C" (0x43) comes before "a" (0x61), and "a" before "a2"
  // because it is a prefix of it. The keys were set in another order.
  const std::vector<PrefEntry> entries = PlayerPrefs::Entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].key, "C");
  EXPECT_EQ(entries[0].type, PrefEntry::Type::Int);
  EXPECT_EQ(entries[0].intValue, 3);
  EXPECT_EQ(entries[1].key, "a");
  EXPECT_EQ(entries[1].type, PrefEntry::Type::Float);
  EXPECT_EQ(entries[1].floatValue, 0.5f);
  EXPECT_EQ(entries[2].key, "a2");
  EXPECT_EQ(entries[2].intValue, 2);
  EXPECT_EQ(entries[3].key, "b");
  EXPECT_EQ(entries[3].type, PrefEntry::Type::String);
  EXPECT_EQ(entries[3].stringValue, "text");
}

TEST_F(PlayerPrefsTest, AProcessThatExitsWithoutCloseStillSaves) {
  // The child leaves through std::exit, which does not return to the test, so TearDown never calls
  // Close there and the fixture's members are not destroyed. What the parent reads afterwards can
  // only have been saved during the exit itself.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PlayerPrefs::Open(file_);
    PlayerPrefs::SetInt("coins", 1234);
    std::exit(0);  // runs the static destructors, as the end of main does
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  PlayerPrefs::Open(file_);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1234);
}

// Binary mode keeps the bytes as they are. A file that cannot be opened yields an empty string,
// not an error.
std::string ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary that closes at the end of the statement, so the bytes are written out
// before the caller opens the file again.
void WriteBytes(const std::string& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Files named "<name>.damaged-…" in the folder, minus journal side files.
std::vector<std::string> MovedAside(const TempFolder& folder, const std::string& name) {
  std::vector<std::string> result;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string file = entry.path().filename().string();
    if (file.starts_with(name + ".damaged-") && !file.ends_with("-wal") && !file.ends_with("-shm") &&
        !file.ends_with("-journal"))
      result.push_back(entry.path().string());
  }
  // A directory is listed in no fixed order, so sorting makes the result repeatable.
  std::sort(result.begin(), result.end());
  return result;
}

// Leaves the store closed, so a caller can alter the file without the store holding it open. With
// 500 keys the values alone take 100,000 bytes, enough for many pages.
void MakeStore(const std::string& file, int keys) {
  PlayerPrefs::Open(file);
  for (int i = 0; i < keys; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(200, 'x'));
  PlayerPrefs::Close();
}

// Overwrites bytes 12288 to 12351, the start of the fourth page when pages have 4096 bytes. The
// file must be at least 12352 bytes long, or the loop would write past the end of the string.
void CorruptAPage(const std::string& file) {
  std::string bytes = ReadBytes(file);
  for (size_t i = 4096 * 3; i < 4096 * 3 + 64; ++i) bytes[i] = '\xff';
  WriteBytes(file, bytes);
}

// One way to spoil a file. The name becomes part of the test's name, where GoogleTest accepts only
// letters, digits and underscores.
struct DamageCase {
  const char* name;
  std::function<void(const std::string& file)> damage;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in place of the object's
// raw bytes; it has to stay in the namespace of DamageCase.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class PlayerPrefsDamageTest : public PlayerPrefsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PlayerPrefsDamageTest, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  GetParam().damage(file_);
  // Read before Open touches the file, to be compared with the copy moved aside.
  const std::string original = ReadBytes(file_);
  {
    // This capture ends with its block, so the errors expected here are not counted by the one
    // that follows.
    LogCapture log;
    PlayerPrefs::Open(file_);
    EXPECT_EQ(log.Count(LogLevel::Error, "is damaged"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "moved it to"), 1);
  }
  EXPECT_TRUE(PlayerPrefs::Entries().empty());
  const std::vector<std::string> aside = MovedAside(folder_, "prefs.db");
  ASSERT_EQ(aside.size(), 1u);
  // Equality down to the byte also means that Open wrote nothing into the file before it rejected
  // it, which matters most for the cases that are sound databases with a foreign layout.
  EXPECT_EQ(ReadBytes(aside[0]), original);

  LogCapture log;
  // The replacement must be a working file: the key survives a reopening, and the healthy open
  // logs no error.
  PlayerPrefs::SetInt("fresh", 1);
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}


INSTANTIATE_TEST_SUITE_P(
    Damage, PlayerPrefsDamageTest,
    ::testing::Values(
        DamageCase{"GarbageBytes",
                   [](const std::string& file) {
                     std::string garbage;
                     // A fixed formula, so a failure can be repeated: the bytes begin 7, 138, 18,
                     // whereas an SQLite file begins with the letter S.
                     for (int i = 0; i < 8192; ++i) garbage += static_cast<char>((i * 131 + 7) % 251);
                     WriteBytes(file, garbage);
                   }},
        DamageCase{"TruncatedDatabase",
                   [](const std::string& file) {
                     MakeStore(file, 500);
                     std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
                   }},
        DamageCase{"OtherSchema",
                   [](const std::string& file) {
                     // A sound database without a prefs table counts as damaged; the store must
                     // not add its own table to somebody else's file.
                     RawDatabase(file).Execute("CREATE TABLE scores (id INTEGER PRIMARY KEY, score INTEGER)");
                   }},
        DamageCase{"PrefsTableOfAnotherLayout",
                   [](const std::string& file) {
                     // The table has the right name but no type column, so checking for the name
                     // alone would not be enough.
                     RawDatabase(file).Execute(
                         "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT); INSERT INTO prefs VALUES ('a', '1')");
                   }},
        DamageCase{"CutWithinItsFirstPage",
                   [](const std::string& file) {
                     MakeStore(file, 1);
                     // 300 bytes keep SQLite's 100-byte header whole but end before the first page
                     // does, so the header alone looks valid.
                     std::filesystem::resize_file(file, 300);
                   }},
        DamageCase{"CorruptedPage",
                   [](const std::string& file) {
                     MakeStore(file, 500);
                     // The first page, with the header and the schema, stays intact, so the damage
                     // shows only when Open looks at the pages behind it.
                     CorruptAPage(file);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, EveryDamagedFileIsKeptUnderItsOwnNameWithItsJournal) {
  // One file that is no database at all, one with a damaged page; each with a log beside it.
  const std::string first = "not a database";
  WriteBytes(file_, first);
  WriteBytes(file_ + "-wal", "first log");
  PlayerPrefs::Open(file_);
  // Open is called here while the store from the line before is still open on the same path.
  // MakeStore then closes it, so the log written below does not collide with a live one.
  MakeStore(file_, 500);
  CorruptAPage(file_);
  const std::string second = ReadBytes(file_);
  WriteBytes(file_ + "-wal", "second log");
  PlayerPrefs::Open(file_);

  const std::vector<std::string> aside = MovedAside(folder_, "prefs.db");
  ASSERT_EQ(aside.size(), 2u);
  // The names do not tell which file was moved first, so the contents decide: if aside[0] holds
  // the second file, the first is aside[1].
  const bool secondFirst = ReadBytes(aside[0]) == second;
  const std::string& firstAside = aside[secondFirst ? 1 : 0];
  const std::string& secondAside = aside[secondFirst ? 0 : 1];
  EXPECT_EQ(ReadBytes(firstAside), first);
  EXPECT_EQ(ReadBytes(firstAside + "-wal"), "first log");
  EXPECT_EQ(ReadBytes(secondAside), second);
  EXPECT_EQ(ReadBytes(secondAside + "-wal"), "second log");

  PlayerPrefs::SetInt("fresh", 1);
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
  // Only the new key is present, so nothing from either damaged file or its log found its way back
  // into the store.
  EXPECT_EQ(PlayerPrefs::Entries().size(), 1u);
}

TEST_F(PlayerPrefsTest, WithoutAUsableFileTheStoreRunsInMemory) {
  // The parent folder does not exist, and the test expects it not to be created.
  const std::string unreachable = folder_.File("no-such-folder/prefs.db");
  LogCapture log;
  PlayerPrefs::Open(unreachable);
  EXPECT_EQ(log.Count(LogLevel::Error, "in memory"), 1);
  EXPECT_TRUE(PlayerPrefs::IsOpen());

  PlayerPrefs::SetInt("coins", 5);
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::IsOpen());
  EXPECT_FALSE(std::filesystem::exists(folder_.File("no-such-folder")));
  // The single error is the one from Open; Save and Close must not complain again about the
  // missing file.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace engine
