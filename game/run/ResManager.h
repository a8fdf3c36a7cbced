#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Resource.h"

// Loads each built-in resource by its path once and keeps it, for the whole process.
class ResManager {
 public:
  ResManager();
  ~ResManager();
  ResManager(const ResManager&) = delete;
  ResManager& operator=(const ResManager&) = delete;

  // The live cache, or null before the game context created it.
  static ResManager* Instance() { return instance; }

  // None for an empty or unknown path.
  std::shared_ptr<engine::Resource> LoadResource(std::string_view path) const;
  template <class T>
  std::shared_ptr<T> LoadResource(std::string_view path) const {
    return std::dynamic_pointer_cast<T>(LoadResource(path));
  }

 private:
  struct Record {
    std::string path;
    std::shared_ptr<engine::Resource> object;
  };

  mutable std::map<std::string, Record, std::less<>> resources;

  static inline ResManager* instance = nullptr;
};
