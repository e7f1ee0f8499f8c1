/*
 * Keeps the squad's slots and turns a slot number into a place in a wedge behind the leader. A
 * slot number is an index into members_, so leaving empties an entry and joining may refill it,
 * while the other numbers stay as they were.
 */
#include "kit/squad/SquadLeader.h"

#include "kit/squad/SquadMember.h"

ENG_DEFINE_COMPONENT(SquadLeader, eng::Component) {}

void SquadLeader::Visit(eng::FieldVisitor& v) { v.Field("spacing", spacing); }

int SquadLeader::Join(SquadMember& member) {
  for (size_t i = 0; i < members_.size(); ++i)
    if (members_[i] == &member) return static_cast<int>(i);
  // A fallen member's slot goes to the next to join.
  for (size_t i = 0; i < members_.size(); ++i)
    if (!members_[i] || !members_[i]->alive()) {
      members_[i] = &member;
      return static_cast<int>(i);
    }
  members_.emplace_back(&member);
  return static_cast<int>(members_.size() - 1);
}

void SquadLeader::SetMembers(std::vector<eng::Ref<SquadMember>> members) {
  members_ = std::move(members);
  for (auto& m : members_) {
    SquadMember* member = m.get();
    if (!member) continue;
    // A leader that fights leads itself: it keeps no place in its own wedge.
    if (&member->gameObject() == &gameObject()) m.reset();
    else member->leader = this;
  }
}

void SquadLeader::Leave(const SquadMember& member) {
  for (auto& m : members_)
    if (m == &member) m.reset();
}

eng::Vector3 SquadLeader::SlotPosition(int index) const {
  const eng::Transform& t = transform();
  eng::Vector3 back = -t.forward(), side = t.right();
  back.y = side.y = 0;
  // A leader facing straight up or down has no level direction left, so a fixed axis stands in.
  back = glm::length(back) > 1e-3f ? glm::normalize(back) : eng::Vector3(0, 0, -1);
  side = glm::length(side) > 1e-3f ? glm::normalize(side) : eng::Vector3(1, 0, 0);
  // With a spacing of 2, index 0 is in row 1, 2 back and 1 to the left; index 3 is in row 2, 4
  // back and 2 to the right.
  const int row = index / 2 + 1;
  const float across = (index % 2 == 0 ? -1.0f : 1.0f) * spacing * static_cast<float>(row) * 0.5f;
  return t.position() + back * (spacing * static_cast<float>(row)) + side * across;
}

void SquadLeader::Engage(const eng::Vector3& where) {
  for (auto& m : members_)
    if (SquadMember* member = m.get()) member->Investigate(where);
}
