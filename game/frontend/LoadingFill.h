#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// A loading bar that fills by itself in 125 even steps, one every `delay` seconds, with its
// percentage and five stage pictures lit one after another. It follows no real load.
class LoadingFill : public eng::Component {
  ENG_COMPONENT(LoadingFill)

 public:
  static inline eng::Ref<LoadingFill> instance;
  static constexpr int kSteps = 125;  // of 0.008 each

  eng::Ref<eng::Image> fillimg;
  float delay = 0.02f;
  eng::Ref<eng::Text> loading_text;
  std::vector<eng::Ref<eng::GameObject>> Loading_T;

  void Start() override;
  void Visit(eng::FieldVisitor& v) override;
  eng::Routine fillimage();
  bool isLoading() const { return is_loading; }
  float fill() const { return static_cast<float>(steps_) / kSteps; }

 private:
  void ShowStage(float f);
  bool is_loading = true;
  int steps_ = 0;
};
