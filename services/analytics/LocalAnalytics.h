#pragma once
#include <string>

#include "engine/core/Module.h"
#include "services/analytics/AnalyticsService.h"

namespace svc {

// The analytics service on this machine: one JSON object per line in
// <data folder>/analytics.jsonl, {"time": ..., "name": ..., "params": {...}}. An event the
// service refuses (collection off, a bad name, too many parameters) is not sent, and a
// string value over 100 characters is sent cut to 100; either way a warning is logged and
// one line goes to <data folder>/analytics_dropped.jsonl, {"time", "name", "outcome":
// "dropped" | "truncated", "reason", "params": [{"name", "value"}, ...] as given}. Its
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
  const std::string& droppedPath() const { return droppedPath_; }
  bool collecting() const { return collecting_; }

 private:
  eng::Application& app_;
  std::string path_;
  std::string droppedPath_;
  bool dependenciesAvailable_ = true;
  bool collecting_ = false;

  void Record(std::string_view name, const std::vector<AnalyticsParameter>& params, const char* outcome,
              const std::string& why);
};

}  // namespace svc
