/*
 * Answers consent requests from a local JSON file and shows a consent form above the game when one
 * is required. RequestConsentInfoUpdate reads the file and sets status_ when its answer arrives;
 * LoadAndShowConsentFormIfRequired acts on that status_, so it belongs after the update has
 * answered. Agreeing on the form stores the new status in the file and answers the request that
 * opened it. Answers are posted through MainThreadCallbacks, and code that runs later looks the
 * service up again instead of keeping a pointer to it.
 */
#include "services/consent/LocalConsent.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/common/MainThreadCallbacks.h"

namespace svc {

ENG_REGISTER_MODULE(LocalConsent);

namespace {

// Does not own the service, which sets it on construction and clears it on destruction.
ConsentService* gCurrent = nullptr;
// A settings file is a few lines; anything much bigger is not one.
constexpr std::uintmax_t kMostSettingsBytes = 64 * 1024;
constexpr double kMostLatency = 60;
// Over every canvas a scene has: the form is the SDK's, drawn above the game.
constexpr int kFormSortingOrder = 32000;

// Limits how much of the file's text reaches the log: 40 characters stay whole, 41 become the
// first 40 and "...".
std::string Excerpt(const std::string& s) { return s.size() <= 40 ? s : s.substr(0, 40) + "..."; }

// Needs an exact match. "unknown" is not in the list, so a file cannot set it, and `out` is left
// alone when nothing matches.
bool ParseStatus(const std::string& text, ConsentStatus& out) {
  for (ConsentStatus s : {ConsentStatus::NotRequired, ConsentStatus::Required, ConsentStatus::Obtained}) {
    if (text == ConsentService::Name(s)) {
      out = s;
      return true;
    }
  }
  return false;
}

// Both anchors are the same point, given as a fraction of the parent, so the element keeps the
// given size instead of stretching with its parent.
eng::GameObject* Child(eng::GameObject& parent, const char* name, eng::Vector2 anchor, eng::Vector2 size) {
  eng::GameObject* o = eng::GameObject::Create(name);
  o->transform().SetParent(&parent.transform(), false);
  auto* r = o->AddComponent<eng::RectTransform>();
  r->SetAnchorMin(anchor);
  r->SetAnchorMax(anchor);
  r->SetSizeDelta(size);
  return o;
}

eng::Text* Words(eng::GameObject& parent, const char* name, std::string value, eng::Vector2 anchor, eng::Vector2 size,
                 int font) {
  auto* t = Child(parent, name, anchor, size)->AddComponent<eng::Text>();
  t->SetText(std::move(value));
  t->SetFontSize(font);
  // Keeps the words from taking clicks meant for the button they sit on.
  t->SetRaycastTarget(false);
  return t;
}

eng::Button* FormButton(eng::GameObject& parent, const char* name, const char* caption, eng::Vector2 anchor,
                        eng::Vector2 size, eng::Color colour) {
  eng::GameObject* o = Child(parent, name, anchor, size);
  o->AddComponent<eng::Image>()->SetColor(colour);
  auto* b = o->AddComponent<eng::Button>();
  Words(*o, "Caption", caption, {0.5f, 0.5f}, size, 40);
  return b;
}

}  // namespace

ConsentService* ConsentService::Current() { return gCurrent; }
void ConsentService::SetCurrent(ConsentService* service) { gCurrent = service; }

// ParseStatus compares against these names and Store writes them, so changing a spelling makes
// files already stored unreadable to Read.
const char* ConsentService::Name(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown: return "unknown";
    case ConsentStatus::NotRequired: return "not required";
    case ConsentStatus::Required: return "required";
    case ConsentStatus::Obtained: return "obtained";
  }
  return "unknown";
}

LocalConsent::LocalConsent(eng::Application& app) : app_(app) {
  path_ = (std::filesystem::path(app.dataDir()) / "consent.json").string();
  SetCurrent(this);
}

LocalConsent::~LocalConsent() {
  // Leaves a newer instance published if one has already replaced this one.
  if (Current() == this) SetCurrent(nullptr);
}

// A missing file gives the defaults silently, and a file without a usable status gives them with
// an error. A bad latency or privacyUrl costs only that one entry, with a warning.
LocalConsent::Settings LocalConsent::Read() const {
  Settings s;
  auto refuse = [&](const std::string& why) {
    eng::Log::Line(eng::LogLevel::Error, "consent: ", path_, " ", why, "; consent is taken as not required");
    return Settings{};
  };
  std::string text, problem;
  const eng::RegularFile::Read read = eng::RegularFile::ReadAll(path_, text, problem, kMostSettingsBytes);
  if (read == eng::RegularFile::Read::Absent) return s;
  if (read == eng::RegularFile::Read::Refused) return refuse(problem);
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception&) {
    return refuse("is not JSON (it starts '" + Excerpt(text) + "')");
  }
  if (!doc.is_object()) return refuse("holds no settings object");
  auto status = doc.find("status");
  if (status == doc.end() || !status->is_string()) return refuse("has no \"status\" text");
  if (!ParseStatus(status->get<std::string>(), s.status))
    return refuse("has the status '" + Excerpt(status->get<std::string>()) +
                  "'; it knows \"not required\", \"required\" and \"obtained\"");
  if (auto latency = doc.find("latency"); latency != doc.end()) {
    // The order of the tests matters, as get<double> throws on a value that is not a number. 2.5
    // and 60 are taken; -1, 60.5 and the text "2" are not.
    if (latency->is_number() && std::isfinite(latency->get<double>()) && latency->get<double>() >= 0 &&
        latency->get<double>() <= kMostLatency)
      s.latency = latency->get<double>();
    else
      eng::Log::Line(eng::LogLevel::Warning, "consent: \"latency\" in ", path_,
                     " is not a number of seconds from 0 to 60; answering on the next frame");
  }
  if (auto url = doc.find("privacyUrl"); url != doc.end()) {
    // Stays empty when the entry is not text, since IsOpenableUrl is then not called, and the
    // warning leaves out the brackets.
    std::string why;
    if (url->is_string() && eng::AppServices::IsOpenableUrl(url->get<std::string>(), &why))
      s.privacyUrl = url->get<std::string>();
    else
      eng::Log::Line(eng::LogLevel::Warning, "consent: \"privacyUrl\" in ", path_, " cannot be opened",
                     why.empty() ? std::string() : " (" + why + ")", "; the form links to ", kDefaultPrivacyUrl);
  }
  return s;
}

void LocalConsent::Store(ConsentStatus status) const {
  // Keep whatever else the file says; only the status changes.
  nlohmann::json doc = nlohmann::json::object();
  {
    std::string text, problem;
    // If the old file is absent or cannot be parsed, the new one holds the status alone.
    if (eng::RegularFile::ReadAll(path_, text, problem, kMostSettingsBytes) == eng::RegularFile::Read::Done) {
      try {
        nlohmann::json old = nlohmann::json::parse(text);
        if (old.is_object()) doc = std::move(old);
      } catch (const nlohmann::json::exception&) {
      }
    }
  }
  doc["status"] = Name(status);
  // Written beside the real file and then renamed over it, so a write that fails halfway leaves
  // the old settings in place.
  const std::string tmp = path_ + ".tmp";
  {
    // The inner block ends before the rename, so by then the stream is closed and its buffer
    // written out.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << doc.dump(1) << '\n';
    if (!out) {
      eng::Log::Line(eng::LogLevel::Error, "consent: cannot write ", tmp, "; consent holds for this run only");
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path_, ec);
  if (ec)
    eng::Log::Line(eng::LogLevel::Error, "consent: cannot store ", path_, " (", ec.message(),
                   "); consent holds for this run only");
}

// Posts itself again until the clock reaches `due`. Asked at 10.0 with a latency of 0.5, it
// answers in the first callback that finds the clock at 10.5. Even a time already past takes one
// round through the queue, and with no application running there is no clock to wait for, so it
// answers in that round.
void LocalConsent::AnswerWhenDue(double due, Done done, std::string error) {
  MainThreadCallbacks::Post([due, done = std::move(done), error = std::move(error)]() mutable {
    eng::Application* app = eng::Application::TryCurrent();
    if (app && app->clock().unscaledTime() + 1e-9 < due) {
      AnswerWhenDue(due, std::move(done), std::move(error));
      return;
    }
    if (done) done(error);
  });
}

void LocalConsent::RequestConsentInfoUpdate(Done done) {
  // The file is read at the request, so a change made while the answer is waiting does not affect
  // it.
  const Settings s = Read();
  privacyUrl_ = s.privacyUrl;
  const ConsentStatus answer = s.status;
  const double due = app_.clock().unscaledTime() + s.latency;
  // The answer sets the status as it arrives, as the SDK's does.
  AnswerWhenDue(due, [answer, done = std::move(done)](const std::string& error) {
    // The service may be gone when the answer comes due; the caller's `done` is run either way.
    if (auto* self = eng::Application::Find<LocalConsent>()) {
      // A form already agreed to in this run is not taken back by a late answer.
      if (self->status_ != ConsentStatus::Obtained) self->status_ = answer;
      eng::Log::Line(eng::LogLevel::Info, "consent: ", Name(self->status_));
    }
    if (done) done(error);
  }, {});
}

// True from ShowForm until Agree, so not yet true right after the request, as the form goes up in
// a later callback.
bool LocalConsent::formShowing() const { return static_cast<bool>(form_); }

void LocalConsent::LoadAndShowConsentFormIfRequired(Done done) {
  // This includes Unknown: called before the first update has answered, it reports success without
  // showing a form.
  if (status_ != ConsentStatus::Required) {
    MainThreadCallbacks::Post([done = std::move(done)] {
      if (done) done({});
    });
    return;
  }
  if (form_) {
    MainThreadCallbacks::Post([done = std::move(done)] {
      if (done) done("the consent form is already showing");
    });
    return;
  }
  // Kept until Agree, because the answer depends on the user and not on a time.
  formDone_ = std::move(done);
  MainThreadCallbacks::Post([] {
    if (auto* self = eng::Application::Find<LocalConsent>()) self->ShowForm();
  });
}

void LocalConsent::ShowForm() {
  // Checked again because the call was posted, and a form may have gone up or the status changed
  // since the request.
  if (form_ || status_ != ConsentStatus::Required) return;
  eng::GameObject* root = eng::GameObject::Create("ConsentForm");
  // Lets the form outlive a scene change; otherwise loading a scene would remove it before the
  // user has answered.
  eng::GameObject::DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<eng::Canvas>();
  canvas->SetScaleMode(eng::Canvas::ScaleMode::ScaleWithScreenSize);
  // The sizes below are in units of this 1920 by 1080 layout, so the form scales with the window.
  canvas->SetReferenceResolution({1920, 1080});
  canvas->SetSortingOrder(kFormSortingOrder);
  auto* whole = root->AddComponent<eng::RectTransform>();
  // Anchors at opposite corners with no extra size make the root fill the screen.
  whole->SetAnchorMin({0, 0});
  whole->SetAnchorMax({1, 1});
  whole->SetSizeDelta({0, 0});

  // The dark back takes every click that misses the form's own buttons.
  eng::GameObject* back = Child(*root, "Back", {0.5f, 0.5f}, {1920, 1080});
  // Child gave it a fixed size at one anchor point; these three calls stretch it over the whole
  // root, so no gap is left at other screen shapes.
  back->GetComponent<eng::RectTransform>()->SetAnchorMin({0, 0});
  back->GetComponent<eng::RectTransform>()->SetAnchorMax({1, 1});
  back->GetComponent<eng::RectTransform>()->SetSizeDelta({0, 0});
  back->AddComponent<eng::Image>()->SetColor({0.04f, 0.05f, 0.07f, 0.96f});
  eng::GameObject* card = Child(*root, "Card", {0.5f, 0.5f}, {1200, 760});
  card->AddComponent<eng::Image>()->SetColor({0.95f, 0.95f, 0.93f, 1});
  // Positions inside the card are fractions of its 1200 by 760: the title at 0.86 sits 653.6 units
  // up, the Agree button at 0.2 sits at 152.
  Words(*card, "Title", "We value your privacy", {0.5f, 0.86f}, {1100, 90}, 56)->SetColor({0.1f, 0.1f, 0.12f, 1});
  Words(*card, "Body",
        "With your agreement, we and our ad partners use data from your device, such as its advertising "
        "identifier, to show you personalised ads and to measure them. You can change your choice at any time "
        "in the privacy options.",
        {0.5f, 0.56f}, {1060, 330}, 34)
      ->SetColor({0.15f, 0.15f, 0.18f, 1});
  // The listener captures nothing and finds the service at the click, so it cannot be left holding
  // a stale pointer.
  FormButton(*card, "Agree", "AGREE", {0.5f, 0.2f}, {460, 110}, {0.1f, 0.45f, 0.85f, 1})
      ->onClick()
      .AddListener([] {
        if (auto* self = eng::Application::Find<LocalConsent>()) self->Agree();
      });
  // The colour has alpha 0, so the button shows as bare words on the card.
  FormButton(*card, "Privacy", "Privacy policy", {0.5f, 0.06f}, {360, 60}, {0.95f, 0.95f, 0.93f, 0})
      ->onClick()
      .AddListener([] {
        if (auto* self = eng::Application::Find<LocalConsent>()) self->OpenPrivacyPolicy();
      });
  form_ = root;
  eng::Log::Info("consent: the consent form is showing");
}

// The status changes before the file is written, so consent counts for this run even if storing it
// fails. Once Obtained, a late info update no longer changes it.
void LocalConsent::Agree() {
  status_ = ConsentStatus::Obtained;
  Store(status_);
  eng::Log::Info("consent: obtained, and stored for the next start");
  if (form_) eng::GameObject::Destroy(form_.get());
  form_ = {};
  Done done = std::move(formDone_);
  // Cleared by hand because a moved-from std::function is left in an unspecified state; the empty
  // value also keeps an old request from being answered twice.
  formDone_ = {};
  // Posted, not called here, so the game's code runs outside the button's click handler and with
  // form_ already empty.
  MainThreadCallbacks::Post([done = std::move(done)] {
    if (done) done({});
  });
}

// Opens the address taken from the file at the latest RequestConsentInfoUpdate, not the one the
// file may hold by now.
void LocalConsent::OpenPrivacyPolicy() { eng::App::services().OpenURL(privacyUrl_); }

}  // namespace svc
