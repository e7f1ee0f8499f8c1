#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class EnemyAI;

// The friendly characters of a scene, for the player's use action: it lives on the object
// named "NPC Manager" and lists the characters that answer to the player. Friendly
// characters add themselves as they start.
class NpcRegistry : public eng::Component {
  ENG_COMPONENT(NpcRegistry)

 public:
  static constexpr const char* kObjectName = "NPC Manager";
  std::vector<eng::Ref<EnemyAI>> characters;

  void Visit(eng::FieldVisitor& v) override;
  // The registry on the object named "NPC Manager" in the loaded scenes, or null.
  static NpcRegistry* Find();
  void Add(EnemyAI& ai);
  // The living character nearest `point` within `reach` that follows on use, or null.
  EnemyAI* NearestUsable(const eng::Vector3& point, float reach) const;
};
