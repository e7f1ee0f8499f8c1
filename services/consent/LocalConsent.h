#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Module.h"
#include "services/consent/ConsentService.h"

namespace eng {
class GameObject;
}

namespace svc {

// The consent service on this machine, set by <data folder>/consent.json:
//   {"status": "not required" | "required" | "obtained", "latency": 0.5, "privacyUrl": "https://..."}
// read at every info update. No file means consent is not required; a file that cannot be
// read, or a status it does not know, is logged once per update and read as not required,
// so a broken settings file never locks the player out. `latency` is the real seconds the
// info update takes to answer (the next frame when absent). Agreeing on the form stores
// "obtained" in the same file, so the next start does not ask again.
class LocalConsent final : public eng::Module, public ConsentService {
 public:
  explicit LocalConsent(eng::Application& app);
  ~LocalConsent() override;

  void RequestConsentInfoUpdate(Done done) override;
  ConsentStatus consentStatus() const override { return status_; }
  void LoadAndShowConsentFormIfRequired(Done done) override;
  bool formShowing() const override;

  const std::string& path() const { return path_; }
  // The form's agree and privacy buttons; the form's listeners call these.
  void Agree();
  void OpenPrivacyPolicy();

  static constexpr const char* kDefaultPrivacyUrl = "https://strikehound.games/privacy";

 private:
  struct Settings {
    ConsentStatus status = ConsentStatus::NotRequired;
    double latency = 0;
    std::string privacyUrl = kDefaultPrivacyUrl;
  };
  Settings Read() const;
  void Store(ConsentStatus status) const;
  void ShowForm();
  static void AnswerWhenDue(double due, Done done, std::string error);

  eng::Application& app_;
  std::string path_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  std::string privacyUrl_ = kDefaultPrivacyUrl;
  eng::Ref<eng::GameObject> form_;
  Done formDone_;
};

}  // namespace svc
