#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class Application;
class GameObject;
class Text;
}  // namespace eng

namespace svc {

// What the simulated networks draw over the window, in the persistent scene on canvases
// above every other: the full-screen test card (network, format, a rewarded video's
// countdown, "CLOSE AD"), and the banner cards at their slots. Both take clicks the way a
// player's finger gives them (UI::Click); the card takes every click while it is up.
class AdPresenter {
 public:
  explicit AdPresenter(eng::Application& app);
  ~AdPresenter();

  void OpenCard(const std::string& network, const std::string& format);
  // The line under the title ("REWARD IN 4 s"); empty clears it.
  void SetCountdown(const std::string& text);
  // Shows the close button; a click on it (or the back key) calls `onClose`.
  void ShowCloseButton(std::function<void()> onClose);
  bool closeButtonShown() const;
  void CloseCard();
  bool cardUp() const;

  // A banner card of `size` (density-independent pixels, as the SDKs size banners), anchored
  // at `anchor` (0..1 of the screen, the card's own pivot the same point).
  int AddBanner(const std::string& label, eng::Vector2 size, eng::Vector2 anchor, std::function<void()> onClick);
  void PlaceBanner(int id, eng::Vector2 anchor);
  void ShowBanner(int id, bool visible);
  void RemoveBanner(int id);
  bool bannerShown(int id) const;

  // A full-width adaptive banner's size in density-independent pixels: the screen's width
  // (its short side taken as 360) and the height the SDKs pick for it, 50 to 90 and at most
  // 15% of the screen's height.
  static eng::Vector2 FullWidthAdaptiveSize();

  // Above every canvas a scene has (the consent form's included).
  static constexpr int kCardSortingOrder = 32767;
  static constexpr int kBannerSortingOrder = 32766;
  // Canvas units of one density-independent pixel: the reference screen is 1080 high, a
  // landscape phone 360 dp.
  static constexpr float kUnitsPerDp = 3;

 private:
  struct Banner {
    int id;
    eng::Ref<eng::GameObject> root;
    std::function<void()> onClick;
  };
  Banner* Find(int id);
  const Banner* Find(int id) const;

  eng::Application& app_;
  eng::Ref<eng::GameObject> card_, close_;
  eng::Ref<eng::Text> countdown_;
  std::function<void()> onClose_;
  std::vector<Banner> banners_;
  int lastBanner_ = 0;
};

}  // namespace svc
