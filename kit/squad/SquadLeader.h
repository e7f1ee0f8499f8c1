#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class SquadMember;

// The head of a squad: its members walk in a wedge behind it, and when one of them sees
// the target the whole squad hears where.
class SquadLeader : public eng::Component {
  ENG_COMPONENT(SquadLeader)

 public:
  float spacing = 2.5f;  // metres between neighbours of the wedge

  void Visit(eng::FieldVisitor& v) override;
  // A member's place in the wedge; returns its slot number. A member already on the list
  // keeps the slot it has.
  int Join(SquadMember& member);
  // Hands the squad its members, in slot order, before they start (a scene that lists them
  // rather than hanging them under the leader); each is told who leads it.
  void SetMembers(std::vector<eng::Ref<SquadMember>> members);
  void Leave(const SquadMember& member);
  // Where slot `index` stands now: rows behind the leader, alternately left and right.
  eng::Vector3 SlotPosition(int index) const;
  // A member saw the target at `where`: every member still in formation goes there.
  void Engage(const eng::Vector3& where);
  size_t memberCount() const { return members_.size(); }

 private:
  std::vector<eng::Ref<SquadMember>> members_;
};
