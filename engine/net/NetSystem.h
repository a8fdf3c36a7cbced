#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/net/HttpClient.h"

namespace engine {

// The running engine's HTTP client (added once with engine.AddSystem<NetSystem>() before anything
// sends a request). Finished requests are handed to their callbacks at the start of every frame, on
// the main thread.
class NetSystem final : public EngineSystem {
 public:
  NetSystem();
  ~NetSystem() override;
  NetSystem(const NetSystem&) = delete;
  NetSystem& operator=(const NetSystem&) = delete;

  // The system of the running engine; null when it has none.
  static NetSystem* Current();

  HttpClient& http() { return http_; }

  void BeginFrame() override;

 private:
  HttpClient http_;
};

}  // namespace engine
