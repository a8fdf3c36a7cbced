/*
 * Boots the whole game on a temporary data folder and an offscreen window, then steps it by hand
 * at a fixed sixtieth of a second per frame. Open builds the session, Run and Resize advance it,
 * and Take saves a picture without running frames itself, so callers run some first to let a
 * change show. HideTheGamesScreens acts on the current engine, so a session must be open.
 */
#include "tools/shots/ShotSession.h"

#include <stdlib.h>

#include <iostream>
#include <system_error>

#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/InputDevices.h"
#include "engine/net/NetSystem.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace fs = std::filesystem;

std::unique_ptr<ShotSession> ShotSession::Open(const std::string& tool, fs::path out, std::string& error) {
  std::unique_ptr<ShotSession> session(new ShotSession());
  session->out_ = std::move(out);
  std::error_code ignored;
  fs::create_directories(session->out_, ignored);
  // mkdtemp overwrites the six X's in place, so this string holds the real folder name afterwards.
  std::string data = (fs::temp_directory_path() / (tool + "-XXXXXX")).string();
  if (!mkdtemp(data.data()) || !engine::AppFolders::Configure(data)) {
    error = "no data folder to work in";
    return nullptr;
  }
  session->data_ = data;
  engine::Application::SetHeadless(true);
  engine::PlayerPrefs::Open(data + "/prefs.db");
  engine::Random::Seed(1);

  engine::WindowOptions options;
  options.offscreen = true;
  options.vsync = false;
  session->window_ = engine::Window::Open(options, error);
  if (!session->window_) return nullptr;
  session->engine_ = std::make_unique<engine::Engine>();
  engine::Engine& engine = *session->engine_;
  engine.AddSystem<engine::InputDevices>(engine::InputDevices::Options{.platformEvents = false});
  auto& ui = engine.AddSystem<engine::UISystem>();
  engine.AddSystem<engine::NetSystem>();
  session->render_ = &engine.AddSystem<engine::RenderSystem>(session->window_.get());
  ui.DrawOn(*session->render_);
  content::RegisterScenes();
  engine.Boot(0);
  return session;
}

ShotSession::~ShotSession() {
  // The engine goes before the window, since its render system was given a raw pointer to it. The
  // preferences close before the folder holding their file is removed.
  engine_.reset();
  window_.reset();
  engine::PlayerPrefs::Close();
  std::error_code ignored;
  if (!data_.empty()) fs::remove_all(data_, ignored);
}

void ShotSession::Run(double seconds) {
  // The added half rounds to the nearest frame: 2.3 seconds gives 138 frames even if the product
  // lands just under.
  for (int frame = 0; frame < static_cast<int>(seconds * 60.0 + 0.5); ++frame) engine_->Frame(1.0 / 60.0);
}

bool ShotSession::Take(const std::string& name) {
  const std::string file = (out_ / (name + ".png")).string();
  if (!render_->CaptureFrame(file)) return false;
  std::cout << file << "\n";
  return true;
}

void ShotSession::Resize(int width, int height) {
  window_->SetSize(width, height);
  Run(0.2);
}

void ShotSession::HideTheGamesScreens() {
  for (engine::GameObject* object : engine::Engine::Current().Objects()) {
    // Call this before adding screens of your own, as it switches off every canvas without a
    // parent.
    if (object->GetComponent<engine::Canvas>() && !object->ParentObject()) object->SetActive(false);
  }
}
