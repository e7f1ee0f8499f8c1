/*
 * Sets up a versus fight from the saved enemy number and then counts it down to a win. Awake
 * publishes the instance; Start switches on the groups, totals their soldiers, resets the score
 * and places the player and companions. Each On_Kill call then moves the count towards that total,
 * so the total must be complete before kills are reported.
 */
#include "game/actors/EnemiesGen_PPvsMode.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/mission/GameManager.h"
#include "game/shared/SavedState.h"
#include "game/shared/StartValues.h"
#include "kit/enemies/EnemyDamage.h"

using namespace eng;

ENG_DEFINE_COMPONENT(EnemiesGen_PPvsMode, Component) {}

static const bool resetEnemiesGen = StartValues::Keep(EnemiesGen_PPvsMode::companionCount);
// Seconds from the last kill to the success panel, as in arcade play.
static constexpr float kSuccessDelay = 5;

void EnemiesGen_PPvsMode::Visit(FieldVisitor& v) {
  v.Field("EnimiesSpawnArray", EnimiesSpawnArray);
  v.Field("P_PosvsMod", P_PosvsMod);
  v.Field("CompanionSpawnArray", CompanionSpawnArray);
  v.Field("PlayervsMod", PlayervsMod);
}

namespace {

constexpr int kMostEnemies = 12;

// Bigger fights bring more help: one companion from three enemies, two from six, three from nine.
int CompanionsFor(int enemies) {
  // Tested from the highest threshold down, as the first match returns: 7 enemies fail the 9 test,
  // pass the 6 test and bring two companions.
  if (enemies >= 9) return 3;
  if (enemies >= 6) return 2;
  if (enemies >= 3) return 1;
  return 0;
}

}  // namespace

void EnemiesGen_PPvsMode::Awake() { instance = this; }

namespace {
void ShowScore(int kills, int total) {
  if (GameManager* gm = GameManager::instance.get())
    if (Text* counter = gm->TotalEnemyCount.get()) counter->SetText(std::to_string(kills) + " / " + std::to_string(total));
}
}  // namespace

void EnemiesGen_PPvsMode::On_Kill() {
  ++kill_enemies;
  ShowScore(kill_enemies, total_enemies);
  // Equality, not at-least, makes the win fire once: a kill reported beyond the total returns
  // here.
  if (kill_enemies != total_enemies) return;
  Log::Line(LogLevel::Info, "versus: all ", total_enemies, " enemies down");
  if (GameManager* gm = GameManager::instance.get()) gm->OnSucessAfter(kSuccessDelay);
}

void EnemiesGen_PPvsMode::Start() {
  const int n = SavedState::Get(savekeys::enemiesSpawn);
  if (n > static_cast<int>(EnimiesSpawnArray.size()))
    Log::Line(LogLevel::Warning, "EnemiesGen_PPvsMode: ", n, " enemies chosen but the scene has ",
              EnimiesSpawnArray.size(), " groups; switching on what there is");
  // Capped by the scene's list: 8 chosen with 5 groups gives 5, and zero or less switches on none.
  const int groups = std::min(n, static_cast<int>(EnimiesSpawnArray.size()));
  for (int i = 0; i < groups; ++i)
    if (GameObject* group = EnimiesSpawnArray[static_cast<size_t>(i)].get()) {
      group->SetActive(true);
      // A group may hold several soldiers, so the total counts EnemyDamage components, not groups.
      total_enemies += static_cast<int>(group->GetComponentsInChildren<EnemyDamage>().size());
    }
  kill_enemies = 0;
  ShowScore(kill_enemies, total_enemies);

  if (n < 1 || n > kMostEnemies) return;

  // The number is one-based and the list zero-based: 4 enemies use marker 3.
  GameObject* marker = n <= static_cast<int>(P_PosvsMod.size()) ? P_PosvsMod[static_cast<size_t>(n - 1)].get() : nullptr;
  if (PlayervsMod && marker) PlayervsMod->transform().SetPosition(marker->transform().position());
  else if (PlayervsMod)
    Log::Line(LogLevel::Warning, "EnemiesGen_PPvsMode: no player start marker ", n - 1, "; the player stays put");

  const int companions = CompanionsFor(n);
  for (int i = 0; i < companions && i < static_cast<int>(CompanionSpawnArray.size()); ++i)
    if (GameObject* companion = CompanionSpawnArray[static_cast<size_t>(i)].get()) companion->SetActive(true);
  companionCount = companions;
}
