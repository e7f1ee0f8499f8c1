/*
 * Shows an image that a tween fades out, and slides a sign in while a jingle plays.
 */
#include "game/mission/Banners.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/mission/PanelReadouts.h"

using namespace eng;

namespace {
constexpr float kFadeSeconds = 0.7f;
}  // namespace

void Banners::Flash(const Ref<Image>& image, const std::string& sprite, float fadeDelay) {
  if (!image) return;
  image->SetSprite(sprite);
  // Also restores the alpha that an earlier fade left at 0.
  image->SetColor(Color::White());
  image->SetEnabled(true);
  Ref<Image> target = image;
  // The tween keeps its own handle and tests it at each step, since the image may go before the
  // fade ends.
  Tween::Value(image->gameObject(), 1.0f, 0.0f, kFadeSeconds, [target](float a) {
    if (!target) return;
    Color c = target->color();
    c.a = a;
    target->SetColor(c);
  }).SetDelay(fadeDelay);
}

void Banners::Sign(GameObject* sign, AudioSource* source, const std::string& jingle) {
  if (sign) PanelReadouts::SpringSlide(sign);
  if (source && !jingle.empty()) {
    source->SetClip(jingle);
    source->SetLoop(false);
    source->SetVolume(1);
    source->Play();
  }
}
