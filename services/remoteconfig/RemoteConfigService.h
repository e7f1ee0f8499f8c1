#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace svc {

// Remote configuration as the phone SDK offers it: defaults registered by the game, a
// fetch that brings the server's values and activates them (answered later on the main
// thread), and reads by name that fall back to the defaults. Values are kept as text, as
// the service sends them, and read as the type asked for.
class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;
  virtual void SetDefaults(const std::map<std::string, std::string>& defaults) = 0;
  virtual void FetchAndActivate(std::function<void(bool activated)> done) = 0;
  // The active value, else the default, else empty.
  virtual std::string GetString(std::string_view name) const = 0;
  // "true", "t", "yes", "y", "on" and "1" read true (any case); anything else false.
  virtual bool GetBoolean(std::string_view name) const = 0;

  // The running application's service, or null.
  static RemoteConfigService* Current();

 protected:
  static void SetCurrent(RemoteConfigService* service);
};

}  // namespace svc
