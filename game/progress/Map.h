#pragma once

#include <string_view>
#include <vector>

// One drivable road scene ("Play" + id) with its lock state and the mode chosen for its next run.
class Map {
 public:
  // The driving mode.
  enum class Type {
    One = 0,    // one-way traffic
    Two = 1,    // two-way traffic
    Timer = 2,  // timed run with extra-time pickups
    No = 3,     // free drive: collisions do not end the run
  };

  static constexpr std::string_view STR_MAPLOCKED = "STR_MAPLOCKED";

  // Reads the lock flag from the store (locked when missing).
  explicit Map(int id);

  int Id() const { return id; }
  bool Locked() const { return locked; }
  // Stores the flag; the disk write is left to a later save.
  void Locked(bool value);
  int Price() const { return price; }

  // The mode of the next run on this map; lives only in memory.
  Type type = Type::One;

 private:
  int id;
  bool locked;
  int price;
};

// The two maps for the whole process, published as Instance() while it lives. Both maps are
// unlocked on every launch; map 0 is current.
class MapManager {
 public:
  MapManager();
  ~MapManager();
  MapManager(const MapManager&) = delete;
  MapManager& operator=(const MapManager&) = delete;

  // The live manager, or null before the game context created it.
  static MapManager* Instance() { return instance; }

  // Maps 0 and 1; built once, so pointers to them stay valid.
  std::vector<Map> mapList;
  // The map of the next run.
  Map* currentMap = nullptr;

 private:
  static inline MapManager* instance = nullptr;
};
