/*
 * Keeps all registered controls in one list for the whole process, in order of registration. Names
 * may repeat, so removal goes by id, and each lookup asks the controls' own callbacks afresh
 * whether they can be seen.
 */
#include "engine/ui/ControlDirectory.h"

#include <algorithm>

namespace engine {
namespace {

struct Entry {
  int id;
  std::string name;
  ControlActions actions;
  bool IsVisible() const { return !actions.visible || actions.visible(); }
};

struct Directory {
  std::vector<Entry> entries;
  int nextId = 1;
};

Directory& Instance() {
  static Directory directory;
  return directory;
}

}  // namespace

int ControlDirectory::Register(std::string name, ControlActions actions) {
  Directory& d = Instance();
  d.entries.push_back({d.nextId, std::move(name), std::move(actions)});
  return d.nextId++;
}

void ControlDirectory::Unregister(int id) {
  std::erase_if(Instance().entries, [id](const Entry& e) { return e.id == id; });
}

// The result points into the list, so use it before the next Register or Unregister, which may
// move or remove the entry.
const ControlActions* ControlDirectory::FindVisible(std::string_view name) {
  const auto& entries = Instance().entries;
  const ControlActions* visible = nullptr;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->name != name || !it->IsVisible()) continue;
    if (!it->actions.blockedBy || it->actions.blockedBy().empty()) return &it->actions;
    // Going from newest to oldest, the first covered match is the newest; it is kept in case no
    // older one is free.
    if (!visible) visible = &it->actions;
  }
  return visible;
}

std::vector<std::string> ControlDirectory::VisibleNames() {
  std::vector<std::string> names;
  for (const Entry& e : Instance().entries) {
    if (e.IsVisible() && std::find(names.begin(), names.end(), e.name) == names.end()) names.push_back(e.name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace engine
