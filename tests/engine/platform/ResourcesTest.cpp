/*
 * Tests the static Resources registry, which finds a resource by path through a registered factory
 * or, without one, through a text file below the content folder. The fixture empties the registry
 * around each test and points AppFolders at a temporary folder that WriteContent fills. The tests
 * cover sharing of loaded resources, the lookup of files without their extension, and the refusal
 * of paths that lead out of the resource folder.
 */
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/AppFolders.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace engine {
namespace {

using test::LogCapture;
using test::TempFolder;

// A resource that is no TextAsset, so that a load with the wrong type can be tried.
class Clip final : public Resource {};

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::Clear();
    // Must run before the first file lookup, which depends on this content folder.
    AppFolders::Configure(folder_.File("data"), content_.string());
  }
  void TearDown() override { Resources::Clear(); }
  // The path is relative to the content folder, so a file meant to be found as a resource needs
  // the "Resources/" prefix.
  void WriteContent(const std::string& relative, const std::string& text) {
    const std::filesystem::path file = content_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  TempFolder folder_;
  std::filesystem::path content_ = folder_.path() / "content";
};

TEST_F(ResourcesTest, AFactoryRunsOnceAndLaterLoadsShareItsResource) {
  // The factories hold a reference to this local, so they must not run after the test; the Clear
  // at its end drops them.
  int calls = 0;
  Resources::Register("Audio/CC", [&calls] {
    ++calls;
    return std::make_shared<Clip>();
  });
  EXPECT_TRUE(Resources::Has("Audio/CC"));
  const std::shared_ptr<Resource> first = Resources::Load("Audio/CC");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Resources::Load("Audio/CC"), first);
  EXPECT_NE(Resources::Load<Clip>("Audio/CC"), nullptr);
  // Asking for the wrong type gives null but keeps the resource, and the count below shows that
  // the factory did not run again.
  EXPECT_EQ(Resources::Load<TextAsset>("Audio/CC"), nullptr);
  EXPECT_EQ(calls, 1);

  // Registering again replaces the factory and what it made.
  Resources::Register("Audio/CC", [&calls] {
    ++calls;
    return std::make_shared<Clip>();
  });
  // first still owns the old clip, so the new one cannot reuse its address and the comparison of
  // pointers is reliable.
  EXPECT_NE(Resources::Load("Audio/CC"), first);
  EXPECT_EQ(calls, 2);

  // A factory may load other resources while it runs.
  Resources::Register("PoliceCar", [] { return Resources::Load("Audio/CC"); });
  EXPECT_EQ(Resources::Load("PoliceCar"), Resources::Load("Audio/CC"));

  EXPECT_EQ(Resources::Load(""), nullptr);
  EXPECT_EQ(Resources::Load("Unknown"), nullptr);
  EXPECT_FALSE(Resources::Has("Unknown"));
  EXPECT_FALSE(Resources::Has(""));
  Resources::Clear();
  EXPECT_FALSE(Resources::Has("Audio/CC"));
}

TEST_F(ResourcesTest, APathWithoutAFactoryLoadsATextFileOfTheResourceFolder) {
  WriteContent("Resources/Config/SelfAds.xml", "<games/>");
  WriteContent("Resources/Config/SelfAds.json", "{}");  // .xml comes first
  WriteContent("Resources/Notes.txt", "");
  // The explicit length keeps the leading NUL, which would otherwise end the string at once.
  WriteContent("Resources/Blob.bytes", std::string("\0\x01\xff", 3));

  const auto xml = Resources::Load<TextAsset>("Config/SelfAds");
  ASSERT_NE(xml, nullptr);
  EXPECT_EQ(xml->text(), "<games/>");
  EXPECT_EQ(Resources::Load("Config/SelfAds"), xml);
  EXPECT_TRUE(Resources::Has("Config/SelfAds"));
  ASSERT_NE(Resources::Load<TextAsset>("Notes"), nullptr);
  // An empty file is a resource with empty text, not a missing one.
  EXPECT_EQ(Resources::Load<TextAsset>("Notes")->text(), "");
  ASSERT_NE(Resources::Load<TextAsset>("Blob"), nullptr);
  EXPECT_EQ(Resources::Load<TextAsset>("Blob")->text(), std::string("\0\x01\xff", 3));
  EXPECT_EQ(Resources::Load("Config"), nullptr);  // a folder is no resource
}

TEST_F(ResourcesTest, APathLeavingTheResourceFolderIsRefused) {
  WriteContent("Resources/Inside.txt", "inside");
  // Lies one level above Resources and does exist, so a null result comes from the refusal and not
  // from a missing file.
  WriteContent("secret.txt", "outside");
  const std::string absolute = (content_ / "secret").string();

  LogCapture log;
  // The last path has a NUL after "Inside": code that treats it as a C string would see only the
  // name of a file that exists.
  for (const std::string& path : {std::string("../secret"), std::string("Inside/../../secret"), absolute,
                                  std::string("Inside\0/../../secret", 20)}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Resources::Load(path), nullptr);
    EXPECT_FALSE(Resources::Has(path));
  }
  // Four paths, each refused once by Load and once by Has, make 8.
  EXPECT_EQ(log.Count(LogLevel::Error, "refused"), 8);
  EXPECT_NE(Resources::Load("Inside"), nullptr);
}

}  // namespace
}  // namespace engine
