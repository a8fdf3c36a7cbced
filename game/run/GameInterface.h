#pragma once

#include <memory>

// Receives the coins a rewarded video grants.
class GameInterface {
 public:
  virtual ~GameInterface() = default;
  virtual void AddCoins(int coins);

  // The active receiver, or null.
  static inline std::unique_ptr<GameInterface> gameInterface;
  static void SetInterface(std::unique_ptr<GameInterface> instance) { gameInterface = std::move(instance); }
};

// The game's receiver: during a run the reward continues the crashed run instead of paying coins;
// in the garage it pays them.
class GameInterfaceImp final : public GameInterface {
 public:
  void AddCoins(int coins) override;
};
