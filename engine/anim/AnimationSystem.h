#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Module.h"

namespace eng {

class Animation;
class Animator;

// Advances every enabled Animator and Animation once per frame, after Update, delayed
// calls and routines and before LateUpdate (so a LateUpdate sees this frame's states), and
// keeps the controllers of the run, each file read once.
class AnimationSystem final : public Module {
 public:
  static AnimationSystem* Current();

  explicit AnimationSystem(Application& app);
  ~AnimationSystem() override;

  // content/animators/<name>.json; null, logged once, when missing or damaged.
  std::shared_ptr<AnimatorController> Controller(std::string_view name);
  // Makes `Controller(controller->name())` answer with this one (controllers built in code).
  void AddController(std::shared_ptr<AnimatorController> controller);

  void Add(Animator* animator);
  void Remove(Animator* animator);
  void Add(Animation* animation);
  void Remove(Animation* animation);

  void OnTweens() override;

 private:

  Application& app_;
  std::unordered_map<std::string, std::shared_ptr<AnimatorController>, StringHash, std::equal_to<>> controllers_;
  std::vector<Animator*> animators_;
  std::vector<Animation*> animations_;
};

}  // namespace eng
