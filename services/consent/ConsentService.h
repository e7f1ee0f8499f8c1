#pragma once
#include <functional>
#include <string>

namespace svc {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

// Advertising consent as the phone SDK offers it. Requests return at once; their answers
// arrive later on the main thread. The status is Unknown until the first info update has
// answered. `error` is empty when a request went through.
class ConsentService {
 public:
  using Done = std::function<void(const std::string& error)>;

  virtual ~ConsentService() = default;
  // Asks whether this user must be asked for consent; the status is up to date when `done` runs.
  virtual void RequestConsentInfoUpdate(Done done) = 0;
  virtual ConsentStatus consentStatus() const = 0;
  // With the status Required, shows the consent form and answers once the user has closed
  // it; with any other status answers without a form.
  virtual void LoadAndShowConsentFormIfRequired(Done done) = 0;
  virtual bool formShowing() const = 0;

  // The running application's service, or null.
  static ConsentService* Current();
  // "unknown", "not required", "required", "obtained": the settings file's spelling.
  static const char* Name(ConsentStatus status);

 protected:
  static void SetCurrent(ConsentService* service);
};

}  // namespace svc
