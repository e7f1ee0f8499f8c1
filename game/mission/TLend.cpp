/*
 * Ends a scripted sequence as soon as this component starts, handing the interface back through
 * TimeL.
 */
#include "game/mission/TLend.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/mission/TimeL.h"

using namespace eng;

ENG_DEFINE_COMPONENT(TLend, eng::Component) {}

void TLend::Start() {
  if (TimeL* sequence = TimeL::instance.get())
    sequence->SetRigInterface(true);
  else
    Log::Warning("TLend: the scene has no TimeL; the first-person interface and weapons stay as they are");
  // Switching off the parent takes this object with it, so the hand-back comes first.
  if (Transform* parent = transform().parent())
    parent->gameObject().SetActive(false);
  else
    Log::Line(LogLevel::Warning, "TLend on '", gameObject().name(), "' has no sequence object above it to switch off");
}
