/*
 * Slides an interface piece to its resting place whenever it is enabled. OnEnable records that
 * place, jumps to the offset start and tweens back; the tween then calls tweenComplete by name,
 * which is why that method is registered. OnDisable, tweenComplete and lateDisable all rely on the
 * recorded startPos.
 */
#include "game/presentation/tweens.h"

#include "engine/tween/Tween.h"
#include "game/presentation/EaseField.h"
#include "game/presentation/LocalPlace.h"

ENG_DEFINE_COMPONENT(tweens, eng::Component) {
  c.Method("tweenComplete", &tweens::tweenComplete);
  c.Method("lateDisable", &tweens::lateDisable);
}

namespace {
constexpr const char* kId = "tweens";
}

void tweens::Visit(eng::FieldVisitor& v) {
  v.Field("buttonTween", buttonTween);
  v.Field("startpos_anim", startpos_anim);
  EaseField::Visit(v, "easetype", easetype);
  v.Field("delaytime", delaytime);
  v.Field("complete_animtime", complete_animtime);
  v.Field("canDisableOnComplete", canDisableOnComplete);
  v.Field("onchild_obj", onchild_obj);
  v.Field("ChildObjs", ChildObjs);
  v.Field("startPos", startPos);
}

void tweens::OnEnable() {
  // This overwrites any startPos from the scene. It must be read before the offset is applied, and
  // OnDisable's restore keeps the next show from taking a half-way point as the rest.
  startPos = LocalPlace::Get(gameObject());
  eng::Vector3 offset{0, 0, 0};
  switch (buttonTween) {
    case 0: break;
    // With startpos_anim 1000, a piece resting at x = 50 starts at -950.
    case 1: offset.x = -startpos_anim; break;
    case 2: offset.x = startpos_anim; break;
    case 3: offset.y = startpos_anim; break;
    case 4: offset.y = -startpos_anim; break;
    default: return;
  }
  LocalPlace::Set(gameObject(), startPos + offset);
  LocalPlace::MoveTo(gameObject(), startPos, complete_animtime)
      .SetDelay(delaytime)
      .SetEase(easetype)
      .SetIgnoreTimeScale()
      .SetId(kId)
      .SetOnCompleteMessage(gameObject(), "tweenComplete");
}

// A slide cut short by a switch-off must not finish later on a hidden piece and run its
// completion there.
void tweens::OnDisable() {
  eng::Tween::Kill(gameObject(), kId);
  LocalPlace::Set(gameObject(), startPos);
  if (onchild_obj) SwitchChildren(false);
}

void tweens::tweenComplete() {
  if (onchild_obj) SwitchChildren(true);
  if (canDisableOnComplete) {
    LocalPlace::Set(gameObject(), startPos);
    gameObject().SetActive(false);
  }
}

// Hides the piece at once, without waiting for the slide or showing the children.
void tweens::lateDisable() {
  LocalPlace::Set(gameObject(), startPos);
  gameObject().SetActive(false);
}

void tweens::SwitchChildren(bool on) {
  for (auto& child : ChildObjs)
    if (eng::GameObject* o = child.get()) o->SetActive(on);
}
