/*
 * Stores a material's colours by property name. The map's transparent comparison lets a
 * string_view be looked up directly, so a string is built only when a property is first set.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name, Color color) : name_(std::move(name)) { SetColor(kColor, color); }

void Material::SetColor(std::string_view property, Color value) {
  auto it = colors_.find(property);
  if (it == colors_.end()) {
    colors_.emplace(std::string(property), value);
  } else {
    it->second = value;
  }
}

Color Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color::White() : it->second;
}

bool Material::HasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }

}  // namespace engine
