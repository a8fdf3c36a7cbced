#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Resource.h"
#include "engine/core/Vector2.h"

namespace engine {

class Texture;

// How a surface looks: colour properties by name, an optional texture, and a few switches of the
// one built-in shader. The shader multiplies the vertex colour by the tints "_Color" and
// "_DiffuseColor" (both white unless set) and by the texture, then lights it with the scene's
// ambient and directional light unless the material is unlit. The light is worked out at the
// vertices, which is exact for the flat-shaded meshes the game builds. Materials are shared: a
// change shows on every renderer that uses this one.
class Material final : public Resource {
 public:
  static constexpr std::string_view kColor = "_Color";
  static constexpr std::string_view kDiffuseColor = "_DiffuseColor";

  explicit Material(std::string name = {}, Color color = Color::White());
  Material(const Material&) = default;  // an independent copy (a per-object paint)

  const std::string& name() const { return name_; }

  void SetColor(std::string_view property, Color value);
  // White for a property never set.
  Color GetColor(std::string_view property) const;
  bool HasColor(std::string_view property) const;
  Color color() const { return GetColor(kColor); }
  void SetColor(Color value) { SetColor(kColor, value); }

  std::shared_ptr<Texture> mainTexture;
  Vector2 mainTextureOffset;  // added to the UVs (a scrolling picture moves this)
  Vector2 mainTextureScale{1.0f, 1.0f};
  bool unlit = false;        // lamps, flames, beacons: full colour whatever the light
  bool transparent = false;  // blended by alpha, drawn after the opaque surfaces, far to near
  bool doubleSided = false;  // both faces drawn, each lit as the side the camera sees
  // Opaque surfaces draw queue by queue, the lower first. A surface with others laid a few
  // millimetres over it (a car's shell under its glass and lamps) takes a lower queue than they
  // do: far away the depth buffer cannot tell them apart, and the later draw shows.
  int renderQueue = 0;

 private:
  std::string name_;
  std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace engine
