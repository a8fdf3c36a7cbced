/*
 * Keeps one list of report sections for the whole process and builds a JSON object by passing it
 * through each section in turn.
 */
#include "engine/core/StateReport.h"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

struct Sections {
  std::vector<std::pair<int, StateReport::Section>> list;
  int nextId = 1;
};

// Created on first use, so sections can be added even during static initialisation.
Sections& All() {
  static Sections sections;
  return sections;
}

}  // namespace

int StateReport::Add(Section section) {
  Sections& s = All();
  const int id = s.nextId++;
  s.list.emplace_back(id, std::move(section));
  return id;
}

void StateReport::Remove(int id) {
  std::erase_if(All().list, [id](const auto& entry) { return entry.first == id; });
}

nlohmann::json StateReport::Build() {
  nlohmann::json report = nlohmann::json::object();
  // A section must not call Add or Remove, since either can shift the list being walked.
  for (auto& [id, section] : All().list) section(report);
  return report;
}

}  // namespace engine
