/*
 * Writes one colour property of the shared body material, if set.
 */
#include "game/run/PlayShare.h"

#include "engine/render/Material.h"

void PlayShare::Paint(engine::Color color) const {
  if (bodyMaterial) bodyMaterial->SetColor(engine::Material::kDiffuseColor, color);
}
