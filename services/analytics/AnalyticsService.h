#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace svc {

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, int64_t, double> value;
};

// Analytics as the phone SDK offers it: check dependencies (answered later on the main
// thread), enable collection, log events by name with optional parameters. Names and
// parameters are checked the way the real service checks them: a bad one is logged and
// dropped, never sent.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void CheckAndFixDependencies(std::function<void(bool available)> done) = 0;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& params = {}) = 0;

  // The running application's service, or null.
  static AnalyticsService* Current();

  // Why a name would be refused, or empty when it is acceptable.
  static std::string CheckEventName(std::string_view name);
  static std::string CheckParameterName(std::string_view name);

 protected:
  static void SetCurrent(AnalyticsService* service);
};

}  // namespace svc
