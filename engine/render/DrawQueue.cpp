#include "engine/render/DrawQueue.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>
#include <tuple>

#include "engine/render/Material.h"

namespace engine {
namespace {

float Determinant3(const Matrix4x4& m) {
  return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
         m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
         m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
}

// One draw can show both: the same mesh, material and winding (items and batches alike).
template <class A, class B>
bool SameSurface(const A& a, const B& b) {
  return a.mesh == b.mesh && a.material == b.material && a.mirrored == b.mirrored;
}

}  // namespace

void DrawQueue::Clear() {
  opaqueItems_.clear();
  transparentItems_.clear();
  groups_.clear();
  opaqueBatches_.clear();
  transparentBatches_.clear();
  instances_.clear();
}

void DrawQueue::Add(const Mesh& mesh, const Material& material, const Matrix4x4& model, Vector3 center) {
  const float depth = material.transparent ? center.z : center.magnitude();
  // A place that is not a number (a body thrown off by a bad step) has nothing to show, and would
  // leave the sort without an order.
  if (!std::isfinite(depth)) return;
  const auto order = static_cast<uint32_t>(opaqueItems_.size() + transparentItems_.size());
  (material.transparent ? transparentItems_ : opaqueItems_)
      .push_back({&mesh, &material, Determinant3(model) < 0.0f, depth, order, model});
}

void DrawQueue::AppendBatch(std::vector<Batch>& batches, const Item& item) {
  const auto index = static_cast<uint32_t>(instances_.size());
  instances_.push_back(item.model);
  if (!batches.empty()) {
    Batch& last = batches.back();
    if (SameSurface(last, item)) {
      assert(last.first + last.count == index && "a list's batches take the places in order");
      ++last.count;
      return;
    }
  }
  batches.push_back({item.mesh, item.material, item.mirrored, index, 1});
}

void DrawQueue::Build() {
  // Opaque: gather each mesh and material together, nearest first within, then the groups by
  // queue and by their first member added.
  std::sort(opaqueItems_.begin(), opaqueItems_.end(), [](const Item& a, const Item& b) {
    const std::less<const void*> before;
    if (a.material != b.material) return before(a.material, b.material);
    if (a.mesh != b.mesh) return before(a.mesh, b.mesh);
    if (a.mirrored != b.mirrored) return b.mirrored;
    return std::tie(a.depth, a.order) < std::tie(b.depth, b.order);
  });
  for (uint32_t i = 0; i < opaqueItems_.size(); ++i) {
    const Item& item = opaqueItems_[i];
    if (i > 0 && SameSurface(opaqueItems_[i - 1], item)) {
      Group& group = groups_.back();
      group.end = i + 1;
      group.order = std::min(group.order, item.order);
    } else {
      groups_.push_back({i, i + 1, item.material->renderQueue, item.order});
    }
  }
  std::sort(groups_.begin(), groups_.end(),
            [](const Group& a, const Group& b) { return std::tie(a.queue, a.order) < std::tie(b.queue, b.order); });
  for (const Group& g : groups_) {
    for (uint32_t i = g.begin; i < g.end; ++i) AppendBatch(opaqueBatches_, opaqueItems_[i]);
  }

  // Transparent: far to near, whatever they are.
  std::sort(transparentItems_.begin(), transparentItems_.end(), [](const Item& a, const Item& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.order < b.order;
  });
  for (const Item& item : transparentItems_) AppendBatch(transparentBatches_, item);
}

}  // namespace engine
