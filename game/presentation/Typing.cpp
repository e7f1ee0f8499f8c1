#include "game/presentation/Typing.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace eng;

ENG_DEFINE_COMPONENT(Typing, eng::Component) {
  c.Method("clear", &Typing::clear);
  c.Routine("TypeIn", &Typing::TypeIn);
  c.Routine("TypeOff", &Typing::TypeOff);
}

namespace {

constexpr float kClearAfter = 4;

// Letters, not bytes: a message with accents must never show half a character.
size_t NextLetterEnd(const std::string& s, size_t at) {
  if (at >= s.size()) return s.size();
  ++at;
  while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) ++at;
  return at;
}

size_t PreviousLetterEnd(const std::string& s, size_t at) {
  if (at == 0) return 0;
  --at;
  while (at > 0 && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) --at;
  return at;
}

}  // namespace

void Typing::Visit(FieldVisitor& v) {
  v.Field("message", message);
  v.Field("textComp", textComp);
  v.Field("startdelay", startdelay);
  v.Field("typingDelay", typingDelay);
}

void Typing::Awake() {
  if (Text* own = gameObject().GetComponent<Text>()) {
    textComp = own;
  } else if (!textComp) {
    Log::Line(LogLevel::Warning, "Typing on '", gameObject().name(), "': no label to type on; messages only keep time");
  }
}

Image* Typing::BackgroundPanel() const {
  Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<Image>() : nullptr;
}

void Typing::TypeOn(Text* label, std::string msg, float startTime) {
  if (!label) return;
  if (Typing* typing = label->gameObject().GetComponent<Typing>()) {
    typing->Typer(std::move(msg), startTime);
    return;
  }
  Log::Line(LogLevel::Warning, "the label '", label->gameObject().name(), "' has no Typing; the text is shown at once");
  label->SetText(msg);
}

void Typing::Typer(std::string msg, float startTime) {
  message = std::move(msg);
  startdelay = startTime;
  StartRoutine(TypeIn(), "TypeIn");
}

Routine Typing::TypeIn() {
  // Each run types the message it was started with, so a second Typer on this label
  // cannot pull a longer text out from under it.
  const std::string text = message;
  co_await WaitSeconds(startdelay);

  Ref<AudioSource> sound = gameObject().GetComponent<AudioSource>();
  if (sound) {
    sound->SetEnabled(true);
    // The panel comes with the sound: labels without one type over the scene as they are.
    if (Image* panel = BackgroundPanel()) panel->SetEnabled(true);
  }
  for (size_t shown = 0;; shown = NextLetterEnd(text, shown)) {
    if (textComp) textComp->SetText(text.substr(0, shown));
    co_await WaitSeconds(typingDelay);
    if (shown >= text.size()) break;
  }
  if (sound) sound->SetEnabled(false);
  Invoke("clear", kClearAfter);
}

Routine Typing::TypeOff() {
  const std::string text = message;
  for (size_t shown = text.size();; shown = PreviousLetterEnd(text, shown)) {
    if (textComp) textComp->SetText(text.substr(0, shown));
    if (shown == 0) break;
    co_await WaitSeconds(typingDelay);
  }
}

void Typing::clear() {
  if (Image* panel = BackgroundPanel()) panel->SetEnabled(false);
  if (!gameObject().activeInHierarchy()) {
    // Switched off since the message was typed: its routines ended with it, and none can
    // start now, so the label is emptied straight away.
    if (textComp) textComp->SetText("");
    return;
  }
  StartRoutine(clearText(), "clearText");
}

Routine Typing::clearText() {
  if (IsRoutineRunning("TypeIn")) {
    StopRoutine("TypeIn");
    // A message stopped mid-word never reaches its own "sound off"; the loop would play on.
    if (auto* sound = gameObject().GetComponent<AudioSource>()) sound->SetEnabled(false);
  }
  co_await NextFrame();
  if (textComp) textComp->SetText("");
}
