/*
 * Turns a banner position into its enumerator's spelling; a value outside the enum, such as 7 cast
 * to it, passes the switch and reads as "Custom".
 */
#include "engine/services/AdNetworkTypes.h"

namespace engine {

std::string_view Name(AdPosition position) {
  switch (position) {
    case AdPosition::Custom: return "Custom";
    case AdPosition::Top: return "Top";
    case AdPosition::Bottom: return "Bottom";
    case AdPosition::TopLeft: return "TopLeft";
    case AdPosition::TopRight: return "TopRight";
    case AdPosition::BottomLeft: return "BottomLeft";
    case AdPosition::BottomRight: return "BottomRight";
    case AdPosition::Center: return "Center";
  }
  return "Custom";
}

}  // namespace engine
