#pragma once

#include <cstdint>
#include <memory>

struct ImDrawData;

namespace engine {

// Draws Dear ImGui's draw lists, the UI's 2D triangles, into the bound target: one small program,
// a streamed vertex and index buffer, a scissor per clip rectangle and one draw per change of
// texture or clip. A draw list's texture id is a `const Texture*`.
class UIBatchRenderer {
 public:
  struct Stats {
    int drawCalls = 0;
    int triangles = 0;
  };

  explicit UIBatchRenderer(bool gles);
  ~UIBatchRenderer();
  UIBatchRenderer(const UIBatchRenderer&) = delete;
  UIBatchRenderer& operator=(const UIBatchRenderer&) = delete;

  // Draws over the bound target, whose full viewport is `width`×`height` pixels; the lists'
  // coordinates span data.DisplaySize, y down. Nothing is drawn (and a line logged once) when the
  // driver cannot build the program.
  void Draw(const ImDrawData& data, int width, int height);
  const Stats& lastStats() const { return stats_; }

 private:
  struct Gpu;

  bool Ready();
  void SetUpState(const ImDrawData& data) const;

  bool gles_;
  std::unique_ptr<Gpu> gpu_;
  bool failed_ = false;
  Stats stats_;
};

}  // namespace engine
