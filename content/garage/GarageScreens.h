#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The layouts of the garage scene's screens, each a view on an object that stays active with its
// panel below it, all on one canvas laid out for a phone in landscape. The panels start hidden:
// the menu's presenter decides what comes up first.
namespace content::garage {

// The 3D showroom the garage screen stands in front of: the stage, hidden behind the map screen,
// and on it the turntable the shown car is placed on.
struct Showroom {
  engine::GameObject* stage = nullptr;
  engine::Transform* turntable = nullptr;
};

void BuildMenu(engine::GameObject* canvas);
void BuildGarage(engine::GameObject* canvas, const Showroom& showroom);
void BuildMap(engine::GameObject* canvas, const Showroom& showroom);
void BuildScores(engine::GameObject* canvas);
void BuildSettings(engine::GameObject* canvas);
void BuildShare(engine::GameObject* canvas);
void BuildTip(engine::GameObject* canvas);

}  // namespace content::garage
