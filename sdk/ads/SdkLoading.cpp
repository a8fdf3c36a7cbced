/*
 * Keeps one overlay object for all waits and drives it with a single countdown. Show creates the
 * object if there is none, then resets text, tip, action and countdown, and activates it; Update
 * counts down on unscaled time. The time-out and the tap both end in Close, which runs the pending
 * action, while Hide only deactivates the object.
 */
#include "sdk/ads/SdkLoading.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Text.h"

namespace ZentuSDK::Ad {
namespace {

// Null when the path or its Text is absent; the overlay then runs without a message.
engine::Text* FindText(const engine::Transform& root, std::string_view path) {
  const engine::Transform* node = root.Find(path);
  return node ? node->gameObject()->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void SdkLoading::Show(std::optional<std::string> timeOutTips, float timeIndex, std::function<void()> timeOutAction) {
  if (!instance) {
    const auto overlay = engine::Resources::Load<engine::Template>(TemplatePath);
    SdkLoading* created = nullptr;
    if (overlay) {
      engine::GameObject* root = overlay->Instantiate();
      created = root->GetComponent<SdkLoading>();
      // An instance without the component could not be found again through `instance`, so it is
      // destroyed here.
      if (!created) Object::Destroy(root);
    }
    if (!created) {
      engine::Log::Error("AD: the loading overlay's template \"" + std::string(TemplatePath) + "\" is missing");
      return;
    }
    instance = created;
    created->txtLoading = FindText(*created->transform(), TextPath);
    Object::DontDestroyOnLoad(created->gameObject());
  }
  SdkLoading& loading = *instance;
  loading.m_TimeOutAction = std::move(timeOutAction);
  if (engine::Text* text = loading.txtLoading.get()) text->text = LoadingText;
  loading.m_TimeOutTips = std::move(timeOutTips);
  // Reset on each Show because the object is reused and still carries the state of the previous
  // wait.
  loading.m_IsTimeOut = false;
  loading.timeIndex = timeIndex;
  loading.gameObject()->SetActive(true);
}

void SdkLoading::Hide() {
  if (SdkLoading* loading = instance.get()) loading->gameObject()->SetActive(false);
}

bool SdkLoading::visible() const { return gameObject()->activeInHierarchy(); }

std::string SdkLoading::text() const {
  const engine::Text* text = txtLoading.get();
  return text ? text->text : std::string();
}

void SdkLoading::Awake() {
  if (engine::Transform* spinner = transform()->Find(SpinnerPath)) loadAni = spinner;
}

void SdkLoading::Update() {
  const float dt = engine::Time::UnscaledDeltaTime();
  // Clockwise on the screen: the angle about the viewing axis decreases.
  if (engine::Transform* spinner = loadAni.get()) spinner->Rotate({0.0f, 0.0f, -kSpinnerDegreesPerSecond * dt});
  timeIndex -= dt;
  if (timeIndex < 0.0f) {
    if (engine::Text* text = txtLoading.get()) text->text = m_TimeOutTips.value_or("");
  }
  // With a start of 5 s the tip appears just after 5 s, and the overlay closes once the count
  // falls below -2, just after 7 s.
  if (timeIndex < -kTipSeconds) {
    m_IsTimeOut = true;
    Close();
  }
}

void SdkLoading::ClickHide() {
  if (timeIndex <= 0.0f) Close();
}

void SdkLoading::Close() {
  // The action is taken out and the overlay hidden before it runs, so an action that calls Show
  // again keeps its new action and its overlay stays visible.
  std::function<void()> action = std::exchange(m_TimeOutAction, nullptr);
  gameObject()->SetActive(false);
  if (action) action();
}

}  // namespace ZentuSDK::Ad
