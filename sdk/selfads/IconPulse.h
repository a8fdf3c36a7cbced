#pragma once

namespace engine {
class GameObject;
class UIAnimation;
}  // namespace engine

namespace ZentuSDK::SelfAds {

// The pulse of the self-promotion icons: the size eases down to 92 % of the laid-out one and back
// once a second, on real time, so it goes on while the game is paused.
class IconPulse {
 public:
  static engine::UIAnimation* AddTo(engine::GameObject& icon);
};

}  // namespace ZentuSDK::SelfAds
