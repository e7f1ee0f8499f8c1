/*
 * Draws the simulated ads as ordinary UI objects in the persistent scene: one full-screen card at
 * a time, and a list of banners known by id. A full-screen card goes through OpenCard, then
 * SetCountdown as needed, then ShowCloseButton, and its owner's callback is expected to end it
 * with CloseCard. A banner starts hidden in AddBanner and appears only through ShowBanner. Clicks
 * are passed on through stored callbacks, which the handlers copy before the call because a
 * callback may take down the very card it came from.
 */
#include "services/ads/AdPresenter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace svc {

namespace {

// Sets the pivot to the anchor as well, so a card anchored at an edge or corner lies inside the
// screen: at {0.5, 0} its bottom edge sits on the screen's bottom edge. Child leaves the pivot
// alone, which is why AddBanner calls both.
eng::RectTransform* Rect(eng::GameObject& o, eng::Vector2 anchor, eng::Vector2 size) {
  auto* r = o.GetComponent<eng::RectTransform>();
  if (!r) r = o.AddComponent<eng::RectTransform>();
  r->SetAnchorMin(anchor);
  r->SetAnchorMax(anchor);
  r->SetPivot(anchor);
  r->SetSizeDelta(size);
  return r;
}

// With the anchors at opposite corners, a size delta of zero means exactly the parent's size,
// whatever that is.
void Stretch(eng::GameObject& o) {
  auto* r = o.GetComponent<eng::RectTransform>();
  if (!r) r = o.AddComponent<eng::RectTransform>();
  r->SetAnchorMin({0, 0});
  r->SetAnchorMax({1, 1});
  r->SetSizeDelta({0, 0});
}

eng::GameObject* Child(eng::GameObject& parent, const char* name, eng::Vector2 anchor, eng::Vector2 size) {
  eng::GameObject* o = eng::GameObject::Create(name, parent.scene());
  o->transform().SetParent(&parent.transform(), false);
  auto* r = o->AddComponent<eng::RectTransform>();
  r->SetAnchorMin(anchor);
  r->SetAnchorMax(anchor);
  r->SetSizeDelta(size);
  return o;
}

eng::Text* Words(eng::GameObject& parent, const char* name, std::string value, eng::Vector2 anchor, eng::Vector2 size,
                 int font, eng::Color colour) {
  auto* t = Child(parent, name, anchor, size)->AddComponent<eng::Text>();
  t->SetText(std::move(value));
  t->SetFontSize(font);
  t->SetColor(colour);
  // Keeps the words from catching the click meant for the button or card they lie on.
  t->SetRaycastTarget(false);
  return t;
}

eng::GameObject* Root(eng::Application& app, const char* name, int order) {
  eng::GameObject* root = eng::GameObject::Create(name, &app.persistentScene());
  auto* canvas = root->AddComponent<eng::Canvas>();
  canvas->SetScaleMode(eng::Canvas::ScaleMode::ScaleWithScreenSize);
  canvas->SetReferenceResolution({1920, 1080});
  canvas->SetSortingOrder(order);
  Stretch(*root);
  return root;
}

}  // namespace

// A 1920x1080 screen has a short side of 1080, so it is 640x360 dp; the height is the least of 90,
// 0.15 * 360 = 54 and 640 * 50 / 320 = 100, giving 640x54. An upright 1080x1920 screen is 360x640
// dp and gives 360x56. The floor of 50 is applied last, so it wins over the 15% limit on a very
// low screen.
eng::Vector2 AdPresenter::FullWidthAdaptiveSize() {
  const eng::Vector2 screen = eng::UI::screenSize();
  // The lower bound of 1 keeps the divisions below from dividing by zero when the screen has no
  // size yet.
  const float shortSide = std::max(1.0f, std::min(screen.x, screen.y));
  const float width = std::round(screen.x * 360 / shortSide);
  const float height = std::round(screen.y * 360 / shortSide);
  return {width, std::round(std::max(50.0f, std::min({90.0f, 0.15f * height, width * 50 / 320})))};
}

AdPresenter::AdPresenter(eng::Application& app) : app_(app) {}

AdPresenter::~AdPresenter() = default;

void AdPresenter::OpenCard(const std::string& network, const std::string& format) {
  // A card still up is replaced, and its close callback is dropped without being called.
  CloseCard();
  eng::GameObject* root = Root(app_, "AdCard", kCardSortingOrder);
  // The back takes every click that misses the card's own button: nothing under an ad is
  // within a finger's reach.
  eng::GameObject* back = Child(*root, "Back", {0.5f, 0.5f}, {1920, 1080});
  Stretch(*back);
  back->AddComponent<eng::Image>()->SetColor({0.02f, 0.02f, 0.03f, 1});
  eng::GameObject* card = Child(*root, "Card", {0.5f, 0.5f}, {1100, 640});
  card->AddComponent<eng::Image>()->SetColor({0.97f, 0.97f, 0.95f, 1});
  Words(*card, "Network", network, {0.5f, 0.85f}, {1000, 90}, 60, {0.1f, 0.1f, 0.12f, 1});
  Words(*card, "Format", "TEST AD: " + format, {0.5f, 0.68f}, {1000, 70}, 44, {0.25f, 0.25f, 0.3f, 1});
  countdown_ = Words(*card, "Countdown", "", {0.5f, 0.48f}, {1000, 80}, 52, {0.8f, 0.35f, 0.05f, 1});
  eng::GameObject* close = Child(*card, "CloseAd", {0.5f, 0.16f}, {420, 110});
  close->AddComponent<eng::Image>()->SetColor({0.12f, 0.45f, 0.85f, 1});
  close->AddComponent<eng::Button>()->onClick().AddListener([this] {
    if (onClose_) {
      // The callback may call CloseCard, which clears onClose_; running a copy keeps the function
      // alive until it returns.
      auto done = onClose_;
      done();
    }
  });
  Words(*close, "Caption", "CLOSE AD", {0.5f, 0.5f}, {420, 110}, 40, {1, 1, 1, 1});
  // The button stays hidden, and closeButtonShown false, until ShowCloseButton hands over the
  // callback.
  close->SetActive(false);
  root->AddComponent<eng::BackKey>()->SetButton(close->GetComponent<eng::Button>());
  card_ = root;
  close_ = close;
  onClose_ = {};
}

// Text that has not changed is not set again, and without a card the call does nothing.
void AdPresenter::SetCountdown(const std::string& text) {
  if (countdown_ && countdown_->text() != text) countdown_->SetText(text);
}

void AdPresenter::ShowCloseButton(std::function<void()> onClose) {
  onClose_ = std::move(onClose);
  if (close_) close_->SetActive(true);
}

bool AdPresenter::closeButtonShown() const { return close_ && close_->activeInHierarchy(); }

// May be called with no card up. The references are emptied at once, so cardUp is false as soon as
// this returns.
void AdPresenter::CloseCard() {
  if (card_) eng::GameObject::Destroy(card_.get());
  card_ = {};
  close_ = {};
  countdown_ = {};
  onClose_ = {};
}

bool AdPresenter::cardUp() const { return static_cast<bool>(card_); }

int AdPresenter::AddBanner(const std::string& label, eng::Vector2 size, eng::Vector2 anchor,
                           std::function<void()> onClick) {
  // Ids start at 1 and are not used twice, which leaves 0 free for a caller to mean "no card".
  const int id = ++lastBanner_;
  eng::GameObject* root = Root(app_, "AdBanner", kBannerSortingOrder);
  const eng::Vector2 units{size.x * kUnitsPerDp, size.y * kUnitsPerDp};
  eng::GameObject* card = Child(*root, "Banner", anchor, units);
  Rect(*card, anchor, units);
  card->AddComponent<eng::Image>()->SetColor({0.98f, 0.85f, 0.3f, 1});
  // A click on the card is the banner's own; the game under it does not get it.
  card->AddComponent<eng::Button>()->onClick().AddListener([this, id] {
    // The handler holds the id and not a pointer, since banners_ can move its elements when it
    // grows or loses one. The callback is copied because it may remove this banner.
    if (Banner* b = Find(id); b && b->onClick) {
      auto click = b->onClick;
      click();
    }
  });
  // The font follows the height within 18 to 56: a 50 dp banner is 150 units high and gets 52.
  Words(*card, "Label", label, {0.5f, 0.5f}, units, std::clamp(static_cast<int>(units.y * 0.35f), 18, 56),
        {0.1f, 0.1f, 0.1f, 1});
  root->SetActive(false);
  banners_.push_back({id, root, std::move(onClick)});
  return id;
}

// Moves the root's direct children, here the card alone; the label is the card's child and follows
// it. The size is read back and set again unchanged.
void AdPresenter::PlaceBanner(int id, eng::Vector2 anchor) {
  Banner* b = Find(id);
  if (!b || !b->root) return;
  for (eng::Transform* t : b->root->transform().children()) {
    auto* r = t->gameObject().GetComponent<eng::RectTransform>();
    if (r) Rect(t->gameObject(), anchor, r->sizeDelta());
  }
}

void AdPresenter::ShowBanner(int id, bool visible) {
  if (Banner* b = Find(id); b && b->root) b->root->SetActive(visible);
}

void AdPresenter::RemoveBanner(int id) {
  auto it = std::find_if(banners_.begin(), banners_.end(), [id](const Banner& b) { return b.id == id; });
  if (it == banners_.end()) return;
  if (it->root) eng::GameObject::Destroy(it->root.get());
  banners_.erase(it);
}

bool AdPresenter::bannerShown(int id) const {
  const Banner* b = Find(id);
  return b && b->root && b->root->activeSelf();
}

AdPresenter::Banner* AdPresenter::Find(int id) {
  for (Banner& b : banners_)
    if (b.id == id) return &b;
  return nullptr;
}

const AdPresenter::Banner* AdPresenter::Find(int id) const {
  for (const Banner& b : banners_)
    if (b.id == id) return &b;
  return nullptr;
}

}  // namespace svc
