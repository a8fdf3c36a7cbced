#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Resource.h"

namespace engine {

// The built-in resources by path ("PoliceCar", "Audio/CC", …). Content registers a factory per path;
// the first Load creates the resource and later loads return the same one. A path with no factory
// is looked up as a text file under ContentFolder()/Resources (path + ".txt", ".xml", ".json" or
// ".bytes"), which loads as a TextAsset.
class Resources {
 public:
  using Factory = std::function<std::shared_ptr<Resource>()>;

  static void Register(std::string path, Factory factory);
  // None for an empty or unknown path.
  static std::shared_ptr<Resource> Load(std::string_view path);
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<T>(Load(path));
  }
  static bool Has(std::string_view path);
  // Forgets factories and loaded resources (tests, engine shutdown).
  static void Clear();
};

// A text resource.
class TextAsset final : public Resource {
 public:
  explicit TextAsset(std::string text) : text_(std::move(text)) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace engine
