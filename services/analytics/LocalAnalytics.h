#pragma once
#include <string>

#include "engine/core/Module.h"
#include "services/analytics/AnalyticsService.h"

namespace svc {

// The analytics service on this machine: one JSON object per line in
// <data folder>/analytics.jsonl, {"time": ..., "name": ..., "params": {...}}. Its
// dependency check fails when the application setting "analytics.dependencies" is
// "missing" (the runner's --no-analytics), which keeps the game's switch off for the run.
class LocalAnalytics final : public eng::Module, public AnalyticsService {
 public:
  explicit LocalAnalytics(eng::Application& app);
  ~LocalAnalytics() override;

  void CheckAndFixDependencies(std::function<void(bool available)> done) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& params = {}) override;

  const std::string& path() const { return path_; }
  bool collecting() const { return collecting_; }

 private:
  eng::Application& app_;
  std::string path_;
  bool dependenciesAvailable_ = true;
  bool collecting_ = false;
};

}  // namespace svc
