/*
 * Holds one listener and calls it directly, so its work is done before Report returns.
 */
#include "kit/combat/DeathReport.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {
// Built on first use, so a listener can be set even during static initialisation.
DeathReport::Listener& listener() {
  static DeathReport::Listener l;
  return l;
}
}  // namespace

void DeathReport::SetListener(Listener l) { listener() = std::move(l); }

void DeathReport::Report(eng::GameObject& enemy, EnemyKind kind) {
  if (!listener()) {
    eng::Log::Line(eng::LogLevel::Warning, "death of ", enemy.name(), " reported with nobody listening");
    return;
  }
  listener()(enemy, kind);
}
