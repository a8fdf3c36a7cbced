#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"

namespace engine {

class Material;
class Mesh;

// One camera's visible surfaces, put in drawing order and grouped into batches: a batch is one
// instanced draw of a mesh with a material at several places.
//
// A mesh drawn with one material anywhere in view is one opaque batch. The batches run by their
// material's render queue, then in the order their first surface was added. Where two surfaces are
// too close for the depth buffer to tell apart (glass laid on a car's shell, seen from far away)
// the one drawn later shows, and a batch holds the glass of many cars: the queue puts every shell
// before any glass. Within a batch the places run nearest first, so the depth test spares the
// pixels they hide. Near means close to the camera in any direction: a stretch of ground reaching
// back under the camera is as far as its middle, not drawn first for lying partly behind.
// Transparent surfaces keep their strict far-to-near order along the camera's axis, and only
// neighbours in that order that share mesh and material are merged. Ties keep the order the
// surfaces were added in, so the same scene always draws the same way.
//
// The buffers keep their capacity from frame to frame: a steady scene allocates nothing.
class DrawQueue {
 public:
  struct Batch {
    const Mesh* mesh;
    const Material* material;
    bool mirrored;   // the model matrices turn the winding over (a negative scale)
    uint32_t first;  // the batch's model matrices in instances()
    uint32_t count;
  };

  void Clear();
  // `center` is the middle of the surface's bounds in the camera's space (+z ahead).
  void Add(const Mesh& mesh, const Material& material, const Matrix4x4& model, Vector3 center);
  // Orders and groups what was added since Clear.
  void Build();

  const std::vector<Batch>& opaque() const { return opaqueBatches_; }
  const std::vector<Batch>& transparent() const { return transparentBatches_; }
  // Model matrices, batch after batch.
  const std::vector<Matrix4x4>& instances() const { return instances_; }

 private:
  struct Item {
    const Mesh* mesh;
    const Material* material;
    bool mirrored;
    float depth;     // opaque: distance from the camera; transparent: along its axis
    uint32_t order;  // when it was added
    Matrix4x4 model;
  };
  struct Group {
    uint32_t begin, end;  // a run of opaqueItems_ sharing mesh, material and winding
    int queue;            // its material's render queue
    uint32_t order;       // of its first item added
  };

  void AppendBatch(std::vector<Batch>& batches, const Item& item);

  std::vector<Item> opaqueItems_;
  std::vector<Item> transparentItems_;
  std::vector<Group> groups_;
  std::vector<Batch> opaqueBatches_;
  std::vector<Batch> transparentBatches_;
  std::vector<Matrix4x4> instances_;
};

}  // namespace engine
