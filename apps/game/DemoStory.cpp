// The "Demo" scene's narrator: a delayed call, a routine, a tween and a stored key written
// every frame, told as a short story on the log. A smoke test of the engine that a person
// can read: scripts/play --headless --scene Demo --seconds 5
#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"

namespace {

std::string Fixed(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

class DemoStory : public eng::Component {
  ENG_COMPONENT(DemoStory)

 public:
  eng::Ref<eng::GameObject> crate;

  void Visit(eng::FieldVisitor& v) override { v.Field("crate", crate); }

  void Start() override {
    int before = eng::Prefs::GetInt("DemoFrames", 0);
    Say(before == 0 ? "a first visit: no frames of the demo stored yet"
                    : "this data folder has seen " + std::to_string(before) + " frames of the demo before");
    frames_ = before;
    Say("the crate rests on the ground; in 2 seconds a delayed call will lift it");
    Invoke("Lift", 2);
    StartRoutine("Narrate");
  }

  void Update() override { eng::Prefs::SetInt("DemoFrames", ++frames_); }

  void Lift() {
    if (!crate) return;
    Say("lifting the crate: a 1.5 s tween, easing in and out");
    eng::Tween::Move(*crate, {0, 3, 0}, 1.5f).SetEase(eng::Ease::InOutBack).SetOnCompleteMessage(gameObject(), "Landed");
  }

  void Landed() { Say("the crate is up, at height " + Fixed(crate ? crate->transform().position().y : 0)); }

  eng::Routine Narrate() {
    for (int second = 1; second <= 4; ++second) {
      co_await eng::WaitSeconds(1);
      Say("second " + std::to_string(second) + " (a routine's wait): crate at height " +
          Fixed(crate ? crate->transform().position().y : 0) + ", \"DemoFrames\" = " +
          std::to_string(eng::Prefs::GetInt("DemoFrames", 0)));
    }
    Say("the story is over; the frame count stays in the store for the next run");
  }

 private:
  void Say(const std::string& line) {
    eng::Log::Info("Demo [" + Fixed(eng::Time::time()) + " s] " + line);
  }
  int frames_ = 0;
};

}  // namespace

ENG_DEFINE_COMPONENT(DemoStory, eng::Component) {
  c.Method("Lift", &DemoStory::Lift);
  c.Method("Landed", &DemoStory::Landed);
  c.Routine("Narrate", &DemoStory::Narrate);
}
