#include "game/actors/FinalDestination.h"

#include "game/shared/SceneObjects.h"

using namespace eng;

ENG_DEFINE_COMPONENT(FinalDestination, Component) {}

void FinalDestination::Visit(FieldVisitor& v) { v.Field("NextPath", NextPath); }

void FinalDestination::Start() {
  // The whole rest of the route goes, not only the next marker: a marker switched off by
  // the one before it never gets to its own first frame, and the one after it would show
  // before its time.
  constexpr int kLongestRoute = 256;
  GameObject* next = NextPath.get();
  for (int i = 0; next && next != &gameObject() && i < kLongestRoute; ++i) {
    next->SetActive(false);
    auto* marker = next->GetComponent<FinalDestination>();
    next = marker ? marker->NextPath.get() : nullptr;
  }
}

void FinalDestination::OnTriggerEnter(GameObject& other) {
  if (!other.CompareTag("Player")) return;
  SceneObjects::Switch(NextPath, true);
  gameObject().SetActive(false);
}
