/*
 * Concatenates an element's text and CDATA values through a pugixml walker that never stops early.
 */
#include "sdk/tools/XmlText.h"

#include <utility>

namespace ZentuSDK::Tools {

std::string InnerText(const pugi::xml_node& element) {
  struct Collect final : pugi::xml_tree_walker {
    std::string text;
    bool for_each(pugi::xml_node& node) override {
      if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) text += node.value();
      return true;
    }
  } collect;
  // traverse() is not const, so it is called on a copy of the handle.
  pugi::xml_node walked = element;
  walked.traverse(collect);
  return std::move(collect.text);
}

}  // namespace ZentuSDK::Tools
