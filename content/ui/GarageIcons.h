#pragma once

#include <memory>

namespace engine {
class Texture;
}

// The pictures of the garage scene's screens that the run's screens do not have (those come from
// run_icons), painted by code once per process. Shapes are white where a tint should colour them,
// in colour where the colour is the point (coins, tickets, the bonus wheel, the map pictures).
namespace content::ui::garage_icons {

// Money and rewards.
std::shared_ptr<engine::Texture> Coin();
std::shared_ptr<engine::Texture> Ticket();
std::shared_ptr<engine::Texture> FreeCoins();
std::shared_ptr<engine::Texture> Lock();
std::shared_ptr<engine::Texture> Check();

// Navigation.
std::shared_ptr<engine::Texture> Back();
std::shared_ptr<engine::Texture> Close();

// The shared menu buttons.
std::shared_ptr<engine::Texture> MoreGames();
std::shared_ptr<engine::Texture> Exit();
// The sibling games: a racing car and a ray of light.
std::shared_ptr<engine::Texture> SiblingCar();
std::shared_ptr<engine::Texture> SiblingRay();

// The garage's actions and the car's driving values.
std::shared_ptr<engine::Texture> Upgrade();
std::shared_ptr<engine::Texture> Paint();
std::shared_ptr<engine::Texture> Wheel();
std::shared_ptr<engine::Texture> Calendar();
std::shared_ptr<engine::Texture> Speed();
std::shared_ptr<engine::Texture> Acceleration();

// The settings.
std::shared_ptr<engine::Texture> Privacy();

// The modes: one-way, two-way, timed, free drive.
std::shared_ptr<engine::Texture> Mode(int mode);
// The maps' pictures, 16:10: morning pine hills with wind turbines; evening avenue with lamps.
std::shared_ptr<engine::Texture> MapPicture(int map);

// The wheel's marker, pointing down.
std::shared_ptr<engine::Texture> Marker();

}  // namespace content::ui::garage_icons
