/*
 * Checks reading a file up to a size bound and replacing one through a neighbouring ".tmp" file.
 * Both tests run tables of cases, where a small function prepares the path before the call under
 * test. Failures are checked twice, by the message and by the errno left behind, so errno is
 * cleared just before each such call.
 */
#include "engine/platform/DataFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "tests/engine/platform/PlatformTestSupport.h"

namespace engine {
namespace {

using test::TempFolder;

TEST(ReadFileTest, AFileIsReadWholeUpToItsBoundAndWhyNotIsSaidWithItsCause) {
  TempFolder folder;
  const struct {
    const char* name;
    std::function<void(const std::string& path)> make;
    // The bound is inclusive: 5 bytes pass with a bound of 5 and fail with 4, and an empty file
    // passes with 0.
    size_t most;
    std::optional<std::string> bytes;
    const char* why;  // inside "cannot read PATH (why)"
    int cause;
  } cases[] = {
      {"at the bound", [](const std::string& path) { std::ofstream(path) << "12345"; }, 5, "12345", "", 0},
      {"empty", [](const std::string& path) { std::ofstream{path}; }, 0, "", "", 0},
      {"over the bound", [](const std::string& path) { std::ofstream(path) << "12345"; }, 4, std::nullopt,
       "it has 5 bytes, more than 4", EFBIG},
      // Refused by its size alone: the sparse file holds no gigabyte.
      {"far over the bound",
       [](const std::string& path) {
         std::ofstream{path};
         // 1 shifted by 32 is 4294967296, the size in the expected message; the 64-bit type is
         // needed because the shift would not fit a 32-bit int.
         std::filesystem::resize_file(path, uint64_t{1} << 32);
       },
       64, std::nullopt, "it has 4294967296 bytes, more than 64", EFBIG},
      {"missing", [](const std::string&) {}, 100, std::nullopt, "No such file or directory", ENOENT},
      {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }, 100, std::nullopt,
       "it is a folder", EISDIR},
      // Opening a pipe for reading would wait for a writer forever.
      {"a pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, 100, std::nullopt,
       "not a regular file", EINVAL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.File(c.name);
    c.make(path);
    std::string error;
    errno = 0;
    EXPECT_EQ(ReadFile(path, c.most, error), c.bytes);
    // A successful read is judged by its bytes alone; the message and errno matter only on
    // failure.
    if (c.bytes) continue;
    EXPECT_EQ(errno, c.cause);
    EXPECT_EQ(error, "cannot read " + path + " (" + c.why + ")");
  }
}

TEST(ReplaceFileTest, AFileIsReplacedWholeOrKeptAsItWasWithTheCauseSaid) {
  TempFolder folder;
  const std::string file = folder.File("list");
  // Drops the error text and yields null for a path that cannot be read, such as a folder.
  const auto contents = [](const std::string& path) {
    std::string error;
    return ReadFile(path, 100, error);
  };
  std::ofstream(file) << "old";
  EXPECT_EQ(ReplaceFile(file, "new"), "");
  EXPECT_EQ(contents(file), "new");
  EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));

  const struct {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* error;  // what it begins with
  } cases[] = {
      {"no place to write beside", [](const std::string& path) { std::filesystem::create_directory(path + ".tmp"); },
       "cannot create "},
      {"a folder in the file's place",
       [](const std::string& path) {
         // The file has to go first, as a folder cannot be created under a name already taken.
         std::filesystem::remove(path);
         std::filesystem::create_directory(path);
       },
       "cannot replace "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.File(c.name);
    std::ofstream(path) << "old";
    c.make(path);
    errno = 0;
    const std::string error = ReplaceFile(path, "new");
    // One cause serves both cases: a folder stands at the ".tmp" path in the first and at the
    // target itself in the second.
    EXPECT_EQ(errno, EISDIR);
    EXPECT_TRUE(error.starts_with(c.error)) << error;
    // For the folder case the contents are null, which also differs from "new"; the next check
    // after the loop pins the kept text of the other case.
    EXPECT_NE(contents(path), "new");
  }
  EXPECT_EQ(contents(folder.File("no place to write beside")), "old");
  // A replacement that fails at its last step must also clear away the temporary file it had
  // written.
  EXPECT_FALSE(std::filesystem::exists(folder.File("a folder in the file's place") + ".tmp"));
}

}  // namespace
}  // namespace engine
