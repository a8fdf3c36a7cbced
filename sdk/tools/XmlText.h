#pragma once

#include <string>

#include <pugixml.hpp>

namespace ZentuSDK::Tools {

// All the text inside `element`, its children's included, in document order. Outside documents
// may nest as deep as they like: the walk is pugixml's own and does not recurse.
std::string InnerText(const pugi::xml_node& element);

}  // namespace ZentuSDK::Tools
