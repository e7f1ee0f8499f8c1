#pragma once
#include <map>
#include <string>

#include "engine/core/Module.h"
#include "services/remoteconfig/RemoteConfigService.h"

namespace eng {
class Application;
}

namespace svc {

// Remote configuration on this machine: a fetch reads the "remoteConfig" section of
// <data folder>/services.json (through ServiceSettings), {"values": {"Check_XML": true}} and/or {"file": "remote.json"}
// naming a JSON object of values (relative to the data folder; "values" wins over the
// file). No file or section: the fetch succeeds with no values, so the defaults hold.
// Offline, or a values file that cannot be read: the fetch fails, with one line. An
// unreadable services.json is ServiceSettings' line and reads as no values.
class LocalRemoteConfig final : public eng::Module, public RemoteConfigService {
 public:
  explicit LocalRemoteConfig(eng::Application& app);
  ~LocalRemoteConfig() override;

  void SetDefaults(const std::map<std::string, std::string>& defaults) override;
  void FetchAndActivate(std::function<void(bool activated)> done) override;
  std::string GetString(std::string_view name) const override;
  bool GetBoolean(std::string_view name) const override;

 private:
  eng::Application& app_;
  std::map<std::string, std::string, std::less<>> defaults_;
  std::map<std::string, std::string, std::less<>> active_;

  // The server's values now, or false with the reason.
  bool Fetch(std::map<std::string, std::string, std::less<>>& values, std::string& why) const;
};

}  // namespace svc
