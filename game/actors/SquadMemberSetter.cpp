/*
 * Passes the scene's member list to the captain in Awake, which comes before Start for objects
 * loaded together. With no captain it logs the member count and hands nothing over.
 */
#include "game/actors/SquadMemberSetter.h"

#include "engine/core/Log.h"
#include "kit/squad/SquadLeader.h"
#include "kit/squad/SquadMember.h"

using namespace eng;

ENG_DEFINE_COMPONENT(SquadMemberSetter, Component) {}

void SquadMemberSetter::Visit(FieldVisitor& v) {
  v.Field("captain", captain);
  v.Field("squadMembers", squadMembers);
}

void SquadMemberSetter::Awake() {
  SquadLeader* leader = captain.get();
  if (!leader) {
    Log::Line(LogLevel::Warning, "SquadMemberSetter on '", gameObject().name(), "': no captain; its ",
              squadMembers.size(), " members find their own leaders");
    return;
  }
  leader->SetMembers(squadMembers);
}
