/*
 * Enabling puts a renderer on the shared list that RenderSystem walks for each camera.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/EnabledComponents.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

const std::vector<MeshRenderer*>& MeshRenderer::allRenderers() { return EnabledComponents<MeshRenderer>(); }
void MeshRenderer::OnEnable() { EnabledComponents<MeshRenderer>().push_back(this); }
// Searches the whole list, keeps the others in order, and does nothing if absent.
void MeshRenderer::OnDisable() { std::erase(EnabledComponents<MeshRenderer>(), this); }

}  // namespace engine
