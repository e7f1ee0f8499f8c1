/*
 * Loads animator controllers by name from the content folder, keeps them for the run, and once per
 * frame moves the registered animators and clip players forward. Controllers are shared: animators
 * that ask for the same name hold the same object, while parameter values and play times live in
 * the components. The two lists hold plain pointers and own nothing, so a component has to be
 * removed before it is destroyed.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace {
// A controller is a few KiB; anything near this is not one.
constexpr std::uintmax_t kMaxControllerBytes = std::uintmax_t{4} << 20;
}  // namespace

namespace eng {

ENG_REGISTER_MODULE(AnimationSystem);

AnimationSystem* AnimationSystem::Current() { return Application::Find<AnimationSystem>(); }

namespace {
template <class T>
void Erase(std::vector<T*>& list, T* item) {
  // The last entry fills the gap, so the order is not kept: taking A out of [A, B, C] leaves [C,
  // B].
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
}
}  // namespace

AnimationSystem::AnimationSystem(Application& app) : app_(app) {}

AnimationSystem::~AnimationSystem() {
}

std::shared_ptr<AnimatorController> AnimationSystem::Controller(std::string_view name) {
  // A hit may be a remembered null, so a file mended during the run is not read again under that
  // name.
  if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
  std::shared_ptr<AnimatorController> loaded;
  // A name is a file name, never a path: "../x" must not reach outside the content folder.
  if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
      name.find("..") != std::string_view::npos) {
    Log::Line(LogLevel::Error, "animator controller name '", name, "' refused; give a plain name");
  } else {
    auto path = std::filesystem::path(app_.contentDir()) / "animators" / (std::string(name) + ".json");
    std::string text, problem;
    const RegularFile::Read read = RegularFile::ReadAll(path, text, problem, kMaxControllerBytes);
    if (read == RegularFile::Read::Absent) {
      Log::Line(LogLevel::Error, "animator controller '", name, "' not found at ", path.string());
    } else if (read == RegularFile::Read::Refused) {
      Log::Line(LogLevel::Error, "animator controller ", path.string(), " ", problem, "; the animator stays still");
    } else {
      // With exceptions turned off, bad text comes back as a discarded value instead of a throw.
      nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
      if (doc.is_discarded())
        Log::Line(LogLevel::Error, "animator controller ", path.string(), " is not valid JSON");
      else
        loaded = AnimatorController::FromJson(doc, std::string(name));
    }
  }
  // A failure is remembered too, so it is logged once and the file read once.
  controllers_.emplace(std::string(name), loaded);
  return loaded;
}

// Replaces a remembered failure as well; animators already holding the old object keep it through
// their own pointer.
void AnimationSystem::AddController(std::shared_ptr<AnimatorController> controller) {
  if (!controller) return;
  controllers_[controller->name()] = std::move(controller);
}

void AnimationSystem::Add(Animator* animator) {
  // A component listed twice would be advanced twice a frame.
  if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end())
    animators_.push_back(animator);
}
void AnimationSystem::Remove(Animator* animator) { Erase(animators_, animator); }

void AnimationSystem::Add(Animation* animation) {
  if (std::find(animations_.begin(), animations_.end(), animation) == animations_.end())
    animations_.push_back(animation);
}
void AnimationSystem::Remove(Animation* animation) { Erase(animations_, animation); }

void AnimationSystem::OnTweens() {
  const Clock& clock = app_.clock();
  const float scaled = clock.deltaTime(), unscaled = clock.unscaledDeltaTime();
  // An animator on unscaled time keeps going while scaled time stands still.
  for (Animator* a : animators_)
    a->Advance(a->updateMode() == Animator::UpdateMode::UnscaledTime ? unscaled : scaled);
  for (Animation* a : animations_) a->Advance(scaled);
}

}  // namespace eng
