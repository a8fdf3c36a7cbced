#include "sdk/tools/XmlText.h"

#include <gtest/gtest.h>

#include <string>

namespace ZentuSDK::Tools {
namespace {

// `depth` elements, each the only child of the one before, around `text`.
std::string Nested(int depth, const std::string& text) {
  std::string xml;
  for (int i = 0; i < depth; ++i) xml += "<b>";
  xml += text;
  for (int i = 0; i < depth; ++i) xml += "</b>";
  return xml;
}

TEST(XmlTextTest, TheInnerTextJoinsEveryPieceOfTextBelowTheElementInDocumentOrder) {
  const struct {
    const char* xml;
    const char* text;
  } cases[] = {
      {"<Name/>", ""},
      {"<Name> Lu Highway </Name>", " Lu Highway "},
      {"<Name>Lu <b>High</b>way</Name>", "Lu Highway"},
      {"<Name><![CDATA[<Lu> ]]><i><b>High</b></i><!-- not text -->way<?pi no?></Name>", "<Lu> Highway"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(c.xml));
    EXPECT_EQ(InnerText(document.child("Name")), c.text);
  }
}

TEST(XmlTextTest, AnElementNestedFarDeeperThanAnyStackAllowsIsRead) {
  // A frame a level would take some hundred bytes of an 8 MiB stack: a million levels overflow it.
  const std::string xml = "<Name>Lu " + Nested(1'000'000, "High") + "way</Name>";
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(xml.c_str()));
  EXPECT_EQ(InnerText(document.child("Name")), "Lu Highway");
}

}  // namespace
}  // namespace ZentuSDK::Tools
