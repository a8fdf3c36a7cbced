/*
 * Exercises FileMgr on real files in the fixture's folder: whole-file saves and reads, the
 * existence test, the background save and the failure paths. Results are judged by what a call
 * returns, the log lines it leaves and the analytics events it raises; a failure gives an error
 * line and two events, with no exception to catch. The event list is static, so the table-driven
 * failure tests clear it and start a new log capture for each row, or one row's failure would
 * count in the next.
 */
#include "sdk/tools/FileMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/sdk/core/SdkTestSupport.h"

namespace ZentuSDK::Tools {
namespace {

class FileMgrTest : public test::SdkTest {};

TEST_F(FileMgrTest, SavesAndReadsWholeFiles) {
  const FileMgr files;
  const std::string path = folder.File("RemoteSelfAdsXMLData");
  // The zeros inside the data would cut it short if it passed through a C string on the way.
  const std::vector<uint8_t> bytes{0, 1, 2, 255, 0, 'x'};
  files.SaveFile(bytes, path);
  EXPECT_EQ(files.ReadFile(path), bytes);
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "FileMgr: SaveFile Path:" + path));
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "FileMgr: ReadFile Path:" + path));

  // Saving replaces the whole file, down to nothing.
  files.SaveFile(std::vector<uint8_t>{7}, path);
  EXPECT_EQ(files.ReadFile(path), std::vector<uint8_t>{7});
  files.SaveFile({}, path);
  // An empty file reads as an optional holding an empty vector, while a failed read gives nullopt,
  // so the two outcomes stay distinct.
  EXPECT_EQ(files.ReadFile(path), std::vector<uint8_t>{});
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(FileMgrTest, ExistsOnlyForARegularFileAtAValidPath) {
  const FileMgr files;
  const std::string file = folder.File("present");
  // The temporary stream closes at the end of this statement, so the file is on disk before Exists
  // looks for it.
  std::ofstream(file) << "x";
  // In the last row a zero byte follows the name of a real file. Cut at that byte the path would
  // exist, so false shows that the whole string is judged.
  const struct {
    std::string path;
    bool exists;
  } cases[] = {{file, true},
               {folder.File("absent"), false},
               {folder.path().string(), false},
               {"", false},
               {"  \t", false},
               {file + std::string(1, '\0') + "tail", false}};
  for (const auto& c : cases) EXPECT_EQ(files.Exists(c.path), c.exists) << c.path;
}

TEST_F(FileMgrTest, ABackgroundSaveWritesOnTheWorkerAndReportsOnTheMainThreadBeforeItsEnd) {
  const FileMgr files;
  const struct {
    const char* what;
    std::string path;
    std::vector<std::string> events;
  } cases[] = {
      {"written", folder.File("icon.png"), {}},
      {"into a missing folder", folder.File("none/icon.png"),
       {"FireMgr_SaveFile_Failed", "FireMgr_SaveFile_Failed_DirectoryNotFou"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Analytics::Analytics::EventList.clear();
    const engine::test::LogCapture caught;
    int done = 0;
    std::vector<std::string> eventsAtTheEnd;
    files.SaveFileInBackground({1, 2, 3}, c.path, [&] {
      ++done;
      // Copied inside the callback, so the comparison below proves that a failure was reported
      // before the end was announced.
      eventsAtTheEnd = Events();
    });
    EXPECT_EQ(caught.Count(engine::LogLevel::Info, "FileMgr: SaveFile Path:" + c.path), 1) << "said at once";
    EXPECT_EQ(done, 0) << "the end comes in a later frame";
    ASSERT_TRUE(RunFramesUntil([&] { return done > 0; }));
    // Two more frames would bring out a second call of the callback.
    Frames(2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(eventsAtTheEnd, c.events);
    EXPECT_EQ(caught.Count(engine::LogLevel::Error, "FileMgr: SaveFile Error:"), c.events.empty() ? 0 : 1);
    if (c.events.empty()) {
      EXPECT_EQ(files.ReadFile(c.path), (std::vector<uint8_t>{1, 2, 3}));
    }
  }
}

TEST_F(FileMgrTest, FailuresAreLoggedAndReportedByTheErrorsTypeName) {
  const FileMgr files;
  const struct {
    const char* what;
    bool save;
    std::string path;
    // The part up to "Failed_" takes 24 of the 39 characters, which leaves 15 for the type name,
    // as in "FileNotFoundExc".
    const char* fullEvent;  // the second event, cut to the name limit
    const char* message;
  } cases[] = {
      {"missing file", false, folder.File("absent"), "FireMgr_ReadFile_Failed_FileNotFoundExc", "Could not find file"},
      {"missing folder", false, folder.File("none/absent"), "FireMgr_ReadFile_Failed_DirectoryNotFou",
       "Could not find a part of the path"},
      {"a folder", false, folder.path().string(), "FireMgr_ReadFile_Failed_UnauthorizedAcc", "is denied"},
      {"empty path", false, "", "FireMgr_ReadFile_Failed_ArgumentExcepti", "not valid"},
      {"save into a missing folder", true, folder.File("none/file"), "FireMgr_SaveFile_Failed_DirectoryNotFou",
       "Could not find a part of the path"},
      {"save onto a folder", true, folder.path().string(), "FireMgr_SaveFile_Failed_UnauthorizedAcc", "is denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Analytics::Analytics::EventList.clear();
    const engine::test::LogCapture caught;
    if (c.save) {
      files.SaveFile(std::vector<uint8_t>{1}, c.path);
    } else {
      EXPECT_EQ(files.ReadFile(c.path), std::nullopt);
    }
    const std::string operation = c.save ? "SaveFile" : "ReadFile";
    // Comparing the whole list fixes number and order: the general event first, then the one with
    // the type name.
    EXPECT_EQ(Events(), (std::vector<std::string>{"FireMgr_" + operation + "_Failed", c.fullEvent}));
    EXPECT_EQ(caught.Count(engine::LogLevel::Error, "FileMgr: " + operation + " Error:"), 1);
    EXPECT_EQ(caught.Count(engine::LogLevel::Error, c.message), 1);
  }
}

}  // namespace
}  // namespace ZentuSDK::Tools
