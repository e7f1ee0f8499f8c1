/*
 * Keeps a chosen index into a list of strings and builds the popup from ordinary UI objects. Show
 * puts a blocker and then the list on the outermost canvas; a click on an item comes back through
 * its owner reference to Hide and SetValue, a click on the blocker to Hide alone. Set clamps the
 * index, stores it, refreshes the caption and then, if asked, fires the event. list_ doubles as
 * the open state, so it has to be set and cleared together with the popup.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace eng {

ENG_DEFINE_COMPONENT(Dropdown, eng::Selectable) {
  c.Method("SetValue", &Dropdown::SetValue);
  c.Method("Show", &Dropdown::Show);
  c.Method("Hide", &Dropdown::Hide);
}

// One option of an open list: a click chooses it.
class DropdownItem : public Selectable {
  ENG_COMPONENT(DropdownItem)
 public:
  Ref<Dropdown> owner;
  int index = 0;
  void OnPointerClick(const Vector2&) override {
    if (Dropdown* d = owner.get()) {
      // Closing first means that listeners of onValueChanged already find shown() false.
      d->Hide();
      d->SetValue(index);
    }
  }
};
ENG_DEFINE_COMPONENT(DropdownItem, eng::Selectable) {}

// Covers the canvas under an open list: a click beside the list closes it.
class DropdownBlocker : public Selectable {
  ENG_COMPONENT(DropdownBlocker)
 public:
  Ref<Dropdown> owner;
  void OnPointerClick(const Vector2&) override {
    if (Dropdown* d = owner.get()) d->Hide();
  }
};
ENG_DEFINE_COMPONENT(DropdownBlocker, eng::Selectable) {}

namespace {
const Color kListColor{0.1f, 0.11f, 0.13f, 0.96f};
const Color kChosenColor{0.25f, 0.42f, 0.7f, 1};
const Color kItemColor{0, 0, 0, 0};

GameObject* Element(const char* name, GameObject& parent) {
  GameObject* o = GameObject::Create(name, parent.scene());
  o->transform().SetParent(&parent.transform(), false);
  o->SetLayer(parent.layer());
  o->AddComponent<RectTransform>();
  return o;
}

// Anchors in opposite corners with no extra size make the rect cover its parent.
void Stretch(RectTransform& r) {
  r.SetAnchorMin({0, 0});
  r.SetAnchorMax({1, 1});
  r.SetSizeDelta({0, 0});
  r.SetAnchoredPosition(Vector2(0, 0));
}
}  // namespace

void Dropdown::OnPointerClick(const Vector2&) {
  if (shown()) Hide();
  else Show();
}

void Dropdown::Show() {
  // Refusing a second opening keeps it to one list and one blocker, the only ones Hide can reach.
  if (shown() || options_.empty()) return;
  // The list goes on the outermost canvas, last, so it is drawn over everything and is hit first.
  Canvas* canvas = nullptr;
  // Each canvas met on the way up replaces the one before, so the one nearest the root wins.
  for (Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) canvas = c;
  if (!canvas) {
    Log::Line(LogLevel::Warning, "dropdown '", gameObject().name(), "' is on no canvas; its list cannot open");
    return;
  }
  GameObject& root = canvas->gameObject();
  const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
  const Rect box = UI::ScreenRect(gameObject());
  // The box is in pixels and the new rects are in canvas units: 60 pixels at scale 2 make items 30
  // units high.
  const float itemHeight = box.height() / scale;
  const float height = itemHeight * static_cast<float>(options_.size());

  // Made before the list, so that the list lies above it and gets its own clicks.
  GameObject* blocker = Element("Blocker", root);
  Stretch(*blocker->GetComponent<RectTransform>());
  // Invisible, but still a raycast target, which is how it catches clicks beside the list.
  blocker->AddComponent<Image>()->SetColor({0, 0, 0, 0});
  blocker->AddComponent<DropdownBlocker>()->owner = this;
  blocker_ = blocker;

  GameObject* list = Element("Dropdown List", root);
  auto* rect = list->GetComponent<RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({0, 0});
  rect->SetSizeDelta({box.width() / scale, height});
  // Under the dropdown when there is room, else above it.
  const bool below = box.min.y / scale >= height;
  rect->SetPivot({0, below ? 1.0f : 0.0f});
  rect->SetAnchoredPosition(Vector2(box.min.x, below ? box.min.y : box.max().y) / scale);
  list->AddComponent<Image>()->SetColor(kListColor);
  const int fontSize = std::max(8, static_cast<int>(itemHeight * 0.5f));
  for (size_t i = 0; i < options_.size(); ++i) {
    GameObject* item = Element(("Item " + std::to_string(i)).c_str(), *list);
    auto* r = item->GetComponent<RectTransform>();
    // Items span the list's width and hang from its top edge; at 30 units each, item 2 sits at
    // -60.
    r->SetAnchorMin({0, 1});
    r->SetAnchorMax({1, 1});
    r->SetPivot({0.5f, 1});
    r->SetSizeDelta({0, itemHeight});
    r->SetAnchoredPosition(Vector2(0, -itemHeight * static_cast<float>(i)));
    item->AddComponent<Image>()->SetColor(static_cast<int>(i) == value_ ? kChosenColor : kItemColor);
    auto* pick = item->AddComponent<DropdownItem>();
    pick->owner = this;
    pick->index = static_cast<int>(i);
    GameObject* label = Element("Label", *item);
    Stretch(*label->GetComponent<RectTransform>());
    auto* text = label->AddComponent<Text>();
    text->SetText(options_[i]);
    text->SetFontSize(fontSize);
    text->SetColor({1, 1, 1, 1});
    // The label covers the whole item and would otherwise take the hit in place of the item's
    // image.
    text->SetRaycastTarget(false);
  }
  list_ = list;
}

// May be called in any state, since either object may already be gone. Clearing both references
// makes shown() false at once.
void Dropdown::Hide() {
  if (GameObject* l = list_.get()) GameObject::Destroy(l);
  if (GameObject* b = blocker_.get()) GameObject::Destroy(b);
  list_ = nullptr;
  blocker_ = nullptr;
}

// The popup hangs under the canvas, not under this object, so it has to be closed explicitly.
void Dropdown::OnDisable() { Hide(); }

int Dropdown::Clamped(int index) const {
  // Without the max, an empty list would give an upper bound of -1, and std::clamp is undefined
  // when the bounds are reversed.
  int last = std::max(0, static_cast<int>(options_.size()) - 1);
  return std::clamp(index, 0, last);
}

void Dropdown::Set(int index, bool notify) {
  int next = Clamped(index);
  if (next != index)
    Log::Line(LogLevel::Warning, "dropdown '", gameObject().name(), "': option ", index, " does not exist (",
              options_.size(), " options); using ", next);
  // The comparison uses the clamped index: with three options and option 2 chosen, asking for 7
  // logs a warning but fires no event.
  if (next == value_) return;
  value_ = next;
  RefreshCaption();
  if (notify) onValueChanged_.Invoke(gameObject(), "onValueChanged", value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  RefreshCaption();
}

void Dropdown::ClearOptions() {
  options_.clear();
  // Reset directly, so no event fires even if the value changes.
  value_ = 0;
  RefreshCaption();
}

void Dropdown::SetCaptionText(Text* caption) {
  caption_ = caption;
  RefreshCaption();
}

void Dropdown::RefreshCaption() {
  // With no options value_ is 0, which is not below a size of 0, so the caption is emptied.
  if (Text* t = caption_.get())
    t->SetText(value_ < static_cast<int>(options_.size()) ? options_[value_] : std::string());
}

void Dropdown::Awake() {
  if (Clamped(value_) != value_) {
    Log::Line(LogLevel::Warning, "dropdown '", gameObject().name(), "': option ", value_, " does not exist (",
              options_.size(), " options); using ", Clamped(value_));
    // Bypasses Set, so correcting a loaded value does not notify listeners.
    value_ = Clamped(value_);
  }
  RefreshCaption();
}

void Dropdown::Visit(FieldVisitor& v) {
  Selectable::Visit(v);
  v.Field("options", options_);
  v.Field("value", value_);
  v.Field("captionText", caption_);
  v.Field("onValueChanged", onValueChanged_.persistentCalls());
}

}  // namespace eng
