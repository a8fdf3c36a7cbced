#include "app/GameHost.h"

#include <fstream>
#include <iostream>
#include <random>

#include <nlohmann/json.hpp>

#include "app/LogOutput.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StateReport.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;

nlohmann::json PrefsJson() {
  nlohmann::json prefs = nlohmann::json::object();
  for (const engine::PrefEntry& e : engine::PlayerPrefs::Entries()) {
    switch (e.type) {
      case engine::PrefEntry::Type::Int: prefs[e.key] = e.intValue; break;
      case engine::PrefEntry::Type::Float: prefs[e.key] = e.floatValue; break;
      case engine::PrefEntry::Type::String: prefs[e.key] = e.stringValue; break;
    }
  }
  return prefs;
}

}  // namespace

GameHost::GameHost(RunOptions options) : options_(std::move(options)) {}

GameHost::~GameHost() { Shutdown(); }

int GameHost::Run() {
  std::string error;
  log_ = std::make_unique<LogOutput>(options_.logFile, !options_.headless, error);
  if (!log_->ok()) {
    std::cerr << "lu: " << error << "\n";
    return 2;
  }
  if (!options_.scriptFile.empty()) {
    script_ = InputScript::Load(options_.scriptFile, error);
    if (!script_) {
      std::cerr << "lu: " << error << "\n";
      return 2;
    }
  }
  if (!Prepare(error)) {
    std::cerr << "lu: " << error << "\n";
    return 1;
  }
  const int code = options_.headless ? RunHeadless() : RunWindow();
  if (!WriteReport() && code == 0) return 1;
  Shutdown();
  return code;
}

bool GameHost::Prepare(std::string& error) {
  engine::Application::SetHeadless(options_.headless);
  if (!engine::AppFolders::Configure(options_.dataDir)) {
    error = "cannot use the data folder \"" + options_.dataDir + "\"";
    return false;
  }
  const std::string& data = engine::AppFolders::DataFolder();
  engine::Settings::Load(data + "/settings.json");
  for (const auto& [key, value] : options_.settings) engine::Settings::Set(key, value);
  engine::PlayerPrefs::Open(data + "/prefs.db");

  // Headless runs repeat exactly by default; a windowed game gets a fresh seed each launch.
  engine::Random::Seed(options_.seed.value_or(options_.headless ? 1 : std::random_device{}()));

  engine_ = std::make_unique<engine::Engine>();
  devices_.quit = [this] { engine_->RequestQuit(); };

  reportSection_ = engine::StateReport::Add([this](nlohmann::json& report) {
    const engine::TimeState& t = engine_->time();
    report["scene"] = engine_->activeScene().name;
    report["timeScale"] = t.timeScale;
    report["realTime"] = t.realtime;
    report["frames"] = t.frameCount;
    report["physicsSteps"] = t.physicsSteps;
    report["prefs"] = PrefsJson();
  });

  content::RegisterScenes();
  engine_->Boot(0);
  return true;
}

bool GameHost::PlayScript() {
  if (!script_) return true;
  std::string error;
  if (script_->RunDue(engine::Time::RealtimeSinceStartup(), devices_, error)) return true;
  engine::Log::Error("Script: " + error);
  std::cerr << "lu: " << error << "\n";
  return false;
}

int GameHost::RunHeadless() {
  const double end = options_.seconds.value_or(-1.0);
  while (!engine_->quitRequested()) {
    if (end >= 0.0 && engine::Time::RealtimeSinceStartup() + 1e-9 >= end) break;
    if (!PlayScript()) return 3;
    engine_->Frame(kHeadlessFrame);
  }
  return 0;
}

int GameHost::RunWindow() {
  engine::Log::Error("The window runner is not available yet; run with --headless");
  return 1;
}

bool GameHost::WriteReport() {
  if (options_.reportFile.empty() || !engine_) return true;
  const std::string text = engine::StateReport::Build().dump(2) + "\n";
  if (options_.reportFile == "-") {
    std::cout << text << std::flush;
    return true;
  }
  std::ofstream out(options_.reportFile, std::ios::trunc);
  out << text;
  if (!out) {
    std::cerr << "lu: cannot write the report \"" << options_.reportFile << "\"\n";
    return false;
  }
  return true;
}

void GameHost::Shutdown() {
  if (reportSection_) engine::StateReport::Remove(reportSection_);
  reportSection_ = 0;
  engine_.reset();
  engine::PlayerPrefs::Close();
}
