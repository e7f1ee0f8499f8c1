#pragma once
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

// Mission data as the scenes lay it out: a mission is an ordered list of steps, each step
// a list of objects switched on when it starts. Positions in these arrays are addressed by
// the mission code, so they are part of the scene contract.
enum class ObjectiveTypes : int { kill = 0, rescue = 1, secure = 2 };

struct AssociateObject {
  bool DeActivateAfterCompletion = false;
  eng::Ref<eng::GameObject> AssociatedObject;
  void Visit(eng::FieldVisitor& v) {
    v.Field("DeActivateAfterCompletion", DeActivateAfterCompletion);
    v.Field("AssociatedObject", AssociatedObject);
  }
};

struct Objective {
  ObjectiveTypes ObjectiveType = ObjectiveTypes::kill;
  std::vector<AssociateObject> AssociatedObjects;
  void Visit(eng::FieldVisitor& v) {
    v.Field("ObjectiveType", ObjectiveType, {"kill", "rescue", "secure"});
    v.Field("AssociatedObjects", AssociatedObjects);
  }
};

struct Mission {
  std::vector<Objective> Objectives;
  void Visit(eng::FieldVisitor& v) { v.Field("Objectives", Objectives); }
};
