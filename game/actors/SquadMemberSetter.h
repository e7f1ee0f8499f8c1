#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class SquadLeader;
class SquadMember;

// Hands a squad the members the scene lists for it, as the objects are made, so that every
// member knows its leader and its place before any of them starts.
class SquadMemberSetter : public eng::Component {
  ENG_COMPONENT(SquadMemberSetter)

 public:
  eng::Ref<SquadLeader> captain;
  std::vector<eng::Ref<SquadMember>> squadMembers;

  void Awake() override;
  void Visit(eng::FieldVisitor& v) override;
};
