/*
 * Points the folder settings at temporary places and checks which paths come out and which folders
 * appear on disk. Each test calls Configure first and then reads the static getters, which answer
 * for the latest call. Environment variables and the working folder belong to the whole process,
 * so they are put back once a test has used them. The failing case is read from the captured log
 * as well as from the return value.
 */
#include "engine/platform/AppFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "tests/engine/platform/PlatformTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::TempFolder;

// Sets (or with nullopt, unsets) an environment variable and puts the old value back.
class ScopedEnvironment {
 public:
  // The old value is copied into a string before Apply runs, because setenv or unsetenv may
  // invalidate the pointer that getenv returned.
  ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Apply(value);
  }
  ~ScopedEnvironment() { Apply(old_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  // Null removes the variable, while an empty string sets it to empty; the cases below tell the
  // two apart.
  void Apply(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // Kept as a bare pointer and used again in the destructor, so the name must outlive this object;
  // the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(AppFoldersTest, TheDefaultDataFolderFollowsXdgDataHomeElseHome) {
  TempFolder folder;
  ScopedEnvironment home("HOME", (folder.path() / "home").string());
  const fs::path xdgFolder = folder.path() / "xdg";
  const fs::path homeFolder = folder.path() / "home" / ".local" / "share";
  struct Case {
    std::optional<std::string> xdg;
    fs::path base;
  };
  // A trailing slash must not change the result. Unset, empty and relative values must all fall
  // back to the folder under HOME.
  const Case cases[] = {{xdgFolder.string(), xdgFolder},
                        {xdgFolder.string() + "/", xdgFolder},
                        {std::nullopt, homeFolder},
                        {"", homeFolder},
                        {"relative/xdg", homeFolder}};  // a relative value is invalid
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg.value_or("(unset)"));
    // Lives for one pass of the loop, so each case starts from the variable's original value.
    ScopedEnvironment xdg("XDG_DATA_HOME", c.xdg);
    ASSERT_TRUE(AppFolders::Configure());
    const fs::path data = c.base / "torvane" / "lu";
    EXPECT_EQ(AppFolders::DataFolder(), data.string());
    EXPECT_EQ(AppFolders::PersistentDataPath(), (data / "app" / "files").string());
    EXPECT_TRUE(fs::is_directory(AppFolders::PersistentDataPath()));
  }
}

TEST(AppFoldersTest, GivenFoldersAreMadeAbsoluteAndContentDefaultsToTheExecutablesSide) {
  TempFolder folder;
  const fs::path previous = fs::current_path();
  fs::current_path(folder.path());
  const bool configured = AppFolders::Configure("run/./data/", "");
  // Restored before the assertion, since a failing ASSERT_TRUE returns from the test at once and
  // would leave later tests in a removed folder.
  fs::current_path(previous);
  ASSERT_TRUE(configured);
  EXPECT_EQ(AppFolders::DataFolder(), (folder.path() / "run" / "data").string());
  EXPECT_TRUE(fs::is_directory(folder.path() / "run" / "data" / "app" / "files"));
  // Private to its owner, whatever the umask let the folder be created with.
  EXPECT_EQ(fs::status(folder.path() / "run" / "data" / "app").permissions() & fs::perms::all, fs::perms::owner_all);

  // On Linux this link names the running executable, which gives the expected folder independently
  // of the working folder.
  const fs::path content = fs::read_symlink("/proc/self/exe").parent_path() / "content";
  EXPECT_EQ(AppFolders::ContentFolder(), content.string());
  EXPECT_EQ(AppFolders::DataPath(), content.string());
  EXPECT_EQ(AppFolders::StreamingAssetsPath(), (content / "StreamingAssets").string());
  EXPECT_FALSE(fs::exists(content));  // shipped content is never created or written

  ASSERT_TRUE(AppFolders::Configure(folder.File("data"), folder.File("shipped")));
  EXPECT_EQ(AppFolders::ContentFolder(), folder.File("shipped"));
  EXPECT_EQ(AppFolders::StreamingAssetsPath(), folder.File("shipped/StreamingAssets"));
}

TEST(AppFoldersTest, AFolderThatCannotBeCreatedIsLoggedAndReported) {
  TempFolder folder;
  // A regular file cannot have children, so creating "occupied/data" has to fail.
  std::ofstream(folder.File("occupied")) << "a file where the folder should go";
  LogCapture log;
  EXPECT_FALSE(AppFolders::Configure(folder.File("occupied/data")));
  EXPECT_EQ(log.Count(LogLevel::Error, "cannot create the data folder"), 1);
}

}  // namespace
}  // namespace engine
