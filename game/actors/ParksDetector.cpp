#include "game/actors/ParksDetector.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/actors/ObjectivesHandler.h"

using namespace eng;

ENG_DEFINE_COMPONENT(ParksDetector, Component) {}

namespace {
constexpr const char* kVehicle = "parkcollider";
constexpr float kParkedVolume = 0.9f;
}  // namespace

void ParksDetector::Visit(FieldVisitor& v) {
  v.Field("Background", Background);
  v.Field("Foreground", Foreground);
  v.Field("audioSource", audioSource);
  v.Field("carParkedAudio", carParkedAudio);
}

void ParksDetector::Start() { loopcheck = true; }

void ParksDetector::ShowBar(bool on) {
  if (Image* bg = Background.get()) bg->gameObject().SetActive(on);
  if (Image* fg = Foreground.get()) fg->gameObject().SetActive(on);
}

// Worked out from whole steps, so the bar is full on exactly the 500th and not a step
// either side as a float summed 500 times would have it.
void ParksDetector::Fill() {
  if (Image* fg = Foreground.get()) fg->SetFillAmount(static_cast<float>(steps_) / kStepsToPark);
}

void ParksDetector::OnTriggerEnter(GameObject& other) {
  if (other.name() != kVehicle) return;
  Log::Info("Parked" + other.name());
  ShowBar(true);
  steps_ = 0;
  Fill();
}

void ParksDetector::OnTriggerStay(GameObject& other) {
  if (other.name() != kVehicle) return;
  ++steps_;
  Fill();
  if (steps_ >= kStepsToPark) Parked();
}

void ParksDetector::OnTriggerExit(GameObject& other) {
  if (other.name() != kVehicle) return;
  steps_ = 0;
  Fill();
  ShowBar(false);
}

void ParksDetector::Parked() {
  ShowBar(false);
  if (AudioSource* audio = audioSource.get()) audio->PlayOneShot(carParkedAudio, kParkedVolume);
  if (loopcheck) {
    // Once only, even if a mission step switches the zone on again.
    loopcheck = false;
    if (ObjectivesHandler* objectives = ObjectivesHandler::instance.get()) objectives->Progressed();
    else Log::Error("a vehicle parked, but the scene has no objectives handler to count it");
  }
  gameObject().SetActive(false);
}
