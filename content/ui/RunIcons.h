#pragma once

#include <memory>

namespace engine {
class Texture;
}

// The pictures of the run's screens, painted by code once per process: the driving controls, the
// read-outs' badges, the pause and game-over buttons, the cracked glass of a crash and the loading
// spinner. Shapes are white or light where a tint should colour them, in colour where the colour
// is the point (the nitro flame, the trophy).
namespace content::ui::run_icons {

std::shared_ptr<engine::Texture> Throttle();
std::shared_ptr<engine::Texture> Brake();
std::shared_ptr<engine::Texture> Nitro();
std::shared_ptr<engine::Texture> Horn();
std::shared_ptr<engine::Texture> Camera();
std::shared_ptr<engine::Texture> Pause();
std::shared_ptr<engine::Texture> ArrowLeft();
std::shared_ptr<engine::Texture> ArrowRight();
std::shared_ptr<engine::Texture> SteeringWheel();
std::shared_ptr<engine::Texture> Clock();
std::shared_ptr<engine::Texture> Lightning();
std::shared_ptr<engine::Texture> Sound();
std::shared_ptr<engine::Texture> Mirror();
std::shared_ptr<engine::Texture> Play();
std::shared_ptr<engine::Texture> Restart();
std::shared_ptr<engine::Texture> Home();
std::shared_ptr<engine::Texture> Settings();
std::shared_ptr<engine::Texture> Star();
std::shared_ptr<engine::Texture> Share();
std::shared_ptr<engine::Texture> Trophy();
std::shared_ptr<engine::Texture> Medal();
std::shared_ptr<engine::Texture> Download();
std::shared_ptr<engine::Texture> Video();
// A dark plate with a bright rim behind a read-out, 2:1: a tint colours the rim.
std::shared_ptr<engine::Texture> Plate();
// A pane of cracked glass over the whole screen, 16:9.
std::shared_ptr<engine::Texture> CrackedGlass();
std::shared_ptr<engine::Texture> Spinner();

}  // namespace content::ui::run_icons
