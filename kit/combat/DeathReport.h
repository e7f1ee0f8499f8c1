#pragma once
#include <functional>

namespace eng {
class GameObject;
}

// Which kind of enemy fell: they differ in how the game counts them (taunts, drop times).
enum class EnemyKind { Soldier, Squad };

// Where the kits report that an enemy died. The game installs the listener at start-up (it
// routes the kill to the objectives or the arcade spawner); with none installed a death is
// only logged. One report per death, made when the hit points first reach zero.
class DeathReport {
 public:
  using Listener = std::function<void(eng::GameObject& enemy, EnemyKind kind)>;
  static void SetListener(Listener listener);
  static void Report(eng::GameObject& enemy, EnemyKind kind);
};
