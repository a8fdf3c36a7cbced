#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// A loaded scene as the game sees it.
struct Scene {
  int handle = 0;
  std::string name;
  int buildIndex = -1;

  bool IsValid() const { return handle != 0; }
};

// Scenes are built by code, registered once with a build index in registration order. A load
// takes effect at the end of the frame: every object of the active scene is destroyed, except
// those kept with DontDestroyOnLoad, and the new scene is built and woken.
class SceneManager {
 public:
  using Builder = std::function<void()>;

  static void Register(std::string name, Builder build);
  static int sceneCountInBuildSettings();
  static bool Exists(std::string_view name);
  // Unknown names and indices are logged and ignored.
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static const Scene& GetActiveScene();
  static int AddSceneLoadedListener(std::function<void(const Scene&)> listener);
  static void RemoveSceneLoadedListener(int id);

  // Handle of the scene that holds objects kept across loads.
  static constexpr int kPersistentHandle = -1;
};

}  // namespace engine
