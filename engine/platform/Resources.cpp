/*
 * Serves resources by path from one process-wide registry of factories and of resources already
 * made. Load answers from the cache first, then from a registered factory, and last from a text
 * file in the content folder; whatever it obtains is cached and shared by later calls. Nothing
 * here locks the registry, so calls must not overlap between threads.
 */
#include "engine/platform/Resources.h"

#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/DataFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Registry {
  std::map<std::string, Resources::Factory, std::less<>> factories;
  std::map<std::string, std::shared_ptr<Resource>, std::less<>> loaded;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

constexpr const char* kTextExtensions[] = {".txt", ".xml", ".json", ".bytes"};
// Far more than any catalogue or layout the app ships.
constexpr size_t kMaxTextBytes = size_t{16} << 20;

// A resource path names a file inside the resource folder: relative and without "..".
bool StaysInside(std::string_view path) {
  // File calls end a name at the first NUL, so the path opened would differ from the one checked.
  if (path.find('\0') != std::string_view::npos) return false;
  const fs::path relative(path);
  // Joining a rooted path such as "/a" to the folder with `/` would drop the folder altogether.
  if (relative.has_root_path()) return false;
  // Whole components are compared: "a..b" passes, while "a/../b" is refused although it would end
  // up inside.
  for (const fs::path& part : relative) {
    if (part == "..") return false;
  }
  return true;
}

std::optional<fs::path> FindTextFile(std::string_view path) {
  if (!StaysInside(path)) {
    Log::Error("Resources: refused \"" + std::string(path) + "\", which leaves the resource folder");
    return std::nullopt;
  }
  const fs::path folder = fs::path(AppFolders::ContentFolder()) / "Resources";
  // The first extension that exists wins, so "a" finds a.txt before a.json. It is appended, not
  // substituted: "a.b" looks for "a.b.txt".
  for (const char* extension : kTextExtensions) {
    fs::path file = folder / (std::string(path) + extension);
    std::error_code error;
    if (fs::is_regular_file(file, error)) return file;
  }
  return std::nullopt;
}

std::shared_ptr<Resource> LoadTextFile(const fs::path& file) {
  std::string error;
  std::optional<std::string> text = ReadFile(file.string(), kMaxTextBytes, error);
  if (!text) {
    Log::Error("Resources: " + error);
    return nullptr;
  }
  return std::make_shared<TextAsset>(std::move(*text));
}

}  // namespace

void Resources::Register(std::string path, Factory factory) {
  Registry& registry = TheRegistry();
  // Drops the cached resource so that the next Load runs the new factory; holders of the old one
  // keep it alive.
  registry.loaded.erase(path);
  registry.factories.insert_or_assign(std::move(path), std::move(factory));
}

std::shared_ptr<Resource> Resources::Load(std::string_view path) {
  if (path.empty()) return nullptr;
  Registry& registry = TheRegistry();
  if (const auto loaded = registry.loaded.find(path); loaded != registry.loaded.end()) return loaded->second;

  std::shared_ptr<Resource> resource;
  if (const auto factory = registry.factories.find(path); factory != registry.factories.end()) {
    // A copy: the factory may load (or register) other resources while it runs.
    const Factory create = factory->second;
    // A null result is final for this call: no file is tried, and with nothing cached the next
    // Load runs the factory again.
    resource = create();
  } else if (const std::optional<fs::path> file = FindTextFile(path)) {
    resource = LoadTextFile(*file);
  }
  if (resource) registry.loaded.emplace(std::string(path), resource);
  return resource;
}

// Neither runs a factory nor reads a file, so Load can still return null after a true here.
bool Resources::Has(std::string_view path) {
  if (path.empty()) return false;
  const Registry& registry = TheRegistry();
  return registry.loaded.contains(path) || registry.factories.contains(path) ||
         FindTextFile(path).has_value();
}

void Resources::Clear() {
  Registry& registry = TheRegistry();
  registry.factories.clear();
  registry.loaded.clear();
}

}  // namespace engine
