/*
 * Turns what the aim hit into the frame's fire flags. Aim remembers its last decision in firing_,
 * which lets it report the start of a burst.
 */
#include "kit/weapons/AutoTrigger.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "kit/fps/PlayerInput.h"

using namespace eng;

namespace {
// Direct children only; a deeper match is not found.
bool HasChildNamed(const Transform& root, std::string_view name) {
  for (const Transform* c : root.children())
    if (c->gameObject().name() == name) return true;
  return false;
}
}  // namespace

bool AutoTrigger::Engages(const GameObject& hit) {
  if (!hit.CompareTag("Flesh") && !hit.CompareTag("HitBox")) return false;
  const Transform* root = &hit.transform();
  while (root->parent()) root = root->parent();
  return !HasChildNamed(*root, "companion");
}

bool AutoTrigger::Aim(PlayerInput& in, const GameObject* hit) {
  const bool fire = hit && Engages(*hit);
  const bool started = fire && !firing_;
  in.firePress = fire;
  in.fireHold = fire;
  firing_ = fire;
  return started;
}

void AutoTrigger::Switch(bool on, PlayerInput* in) {
  // Released only if Aim was holding it, so a trigger held otherwise stays down.
  if (!on && firing_ && in) in->fireHold = in->firePress = false;
  if (!on) firing_ = false;
  on_ = on;
}
