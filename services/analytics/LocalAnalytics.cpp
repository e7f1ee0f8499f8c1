#include "services/analytics/LocalAnalytics.h"

#include <cctype>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "services/common/MainThreadCallbacks.h"

namespace svc {

ENG_REGISTER_MODULE(LocalAnalytics);

namespace {
AnalyticsService* gCurrent = nullptr;
constexpr size_t kMaxNameLength = 40;
constexpr size_t kMaxParameters = 25;
constexpr size_t kMaxStringValue = 100;

std::string CheckName(std::string_view name, const char* what) {
  if (name.empty()) return std::string(what) + " name is empty";
  if (name.size() > kMaxNameLength)
    return std::string(what) + " name is longer than " + std::to_string(kMaxNameLength) + " characters";
  if (!std::isalpha(static_cast<unsigned char>(name.front())))
    return std::string(what) + " name must start with a letter";
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
      return std::string(what) + " name may hold only letters, digits and underscores";
  for (std::string_view reserved : {"firebase_", "google_", "ga_"})
    if (name.substr(0, reserved.size()) == reserved)
      return std::string(what) + " name uses the reserved prefix " + std::string(reserved);
  return {};
}
}  // namespace

AnalyticsService* AnalyticsService::Current() { return gCurrent; }
void AnalyticsService::SetCurrent(AnalyticsService* service) { gCurrent = service; }
std::string AnalyticsService::CheckEventName(std::string_view name) { return CheckName(name, "event"); }
std::string AnalyticsService::CheckParameterName(std::string_view name) { return CheckName(name, "parameter"); }

LocalAnalytics::LocalAnalytics(eng::Application& app) : app_(app) {
  path_ = (std::filesystem::path(app.dataDir()) / "analytics.jsonl").string();
  auto it = app.options().settings.find("analytics.dependencies");
  dependenciesAvailable_ = it == app.options().settings.end() || it->second != "missing";
  SetCurrent(this);
}

LocalAnalytics::~LocalAnalytics() {
  if (Current() == this) SetCurrent(nullptr);
}

void LocalAnalytics::CheckAndFixDependencies(std::function<void(bool)> done) {
  bool available = dependenciesAvailable_;
  MainThreadCallbacks::Post([done = std::move(done), available] {
    if (!available) eng::Log::Error("analytics: dependencies are not available; analytics stays off");
    done(available);
  });
}

void LocalAnalytics::SetAnalyticsCollectionEnabled(bool enabled) { collecting_ = enabled; }

void LocalAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& params) {
  if (!collecting_) return;
  if (std::string why = CheckEventName(name); !why.empty()) {
    eng::Log::Line(eng::LogLevel::Warning, "analytics: event '", name, "' dropped: ", why);
    return;
  }
  if (params.size() > kMaxParameters) {
    eng::Log::Line(eng::LogLevel::Warning, "analytics: event '", name, "' dropped: more than ", kMaxParameters,
                   " parameters");
    return;
  }
  nlohmann::json p = nlohmann::json::object();
  for (const AnalyticsParameter& param : params) {
    if (std::string why = CheckParameterName(param.name); !why.empty()) {
      eng::Log::Line(eng::LogLevel::Warning, "analytics: event '", name, "' dropped: ", why);
      return;
    }
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::string>) p[param.name] = v.substr(0, kMaxStringValue);
          else p[param.name] = v;
        },
        param.value);
  }
  nlohmann::json line = {{"time", app_.wallClock().Now().ToIso8601()}, {"name", std::string(name)}, {"params", p}};
  std::ofstream out(path_, std::ios::app);
  if (!out) {
    eng::Log::Line(eng::LogLevel::Error, "analytics: cannot append to ", path_, "; event '", name, "' lost");
    return;
  }
  out << line.dump() << '\n';
}

}  // namespace svc
