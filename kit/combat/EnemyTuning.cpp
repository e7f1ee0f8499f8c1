/*
 * Keeps one replaceable rule and asks it afresh on each call, with no answer remembered.
 */
#include "kit/combat/EnemyTuning.h"

#include <utility>

namespace {
EnemyTuning::Rule& rule() {
  static EnemyTuning::Rule r;
  return r;
}
}  // namespace

void EnemyTuning::SetRule(Rule r) { rule() = std::move(r); }

std::optional<EnemyTuning::Strength> EnemyTuning::For(EnemyKind kind) {
  if (!rule()) return std::nullopt;
  return rule()(kind);
}
