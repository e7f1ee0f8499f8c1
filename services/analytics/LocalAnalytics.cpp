/*
 * Appends the game's analytics events to a local file, one JSON object per line. LogEvent runs an
 * event through its checks in turn, and the first one that fails hands it to Record, which warns
 * and writes it to a second file with the reason. Collection starts switched off, so events are
 * dropped until SetAnalyticsCollectionEnabled turns it on. The constructor publishes the instance
 * that AnalyticsService::Current returns, and the destructor withdraws it.
 */
#include "services/analytics/LocalAnalytics.h"

#include <cctype>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "services/common/MainThreadCallbacks.h"

namespace svc {

ENG_REGISTER_MODULE(LocalAnalytics);

namespace {
// Does not own the service; it is set and cleared by the service's own constructor and destructor.
AnalyticsService* gCurrent = nullptr;
constexpr size_t kMaxNameLength = 40;
constexpr size_t kMaxParameters = 25;
constexpr size_t kMaxStringValue = 100;

// Returns the first rule broken, with `what` opening the message, or an empty string for a good
// name. The empty check has to come first because front() needs a character.
std::string CheckName(std::string_view name, const char* what) {
  if (name.empty()) return std::string(what) + " name is empty";
  if (name.size() > kMaxNameLength)
    return std::string(what) + " name is longer than " + std::to_string(kMaxNameLength) + " characters";
  // The cast matters: std::isalpha is undefined for a negative char, which a non-ASCII byte can
  // be.
  if (!std::isalpha(static_cast<unsigned char>(name.front())))
    return std::string(what) + " name must start with a letter";
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
      return std::string(what) + " name may hold only letters, digits and underscores";
  // Case counts, and the whole prefix must match: "ga_start" is refused, while "game_start" and
  // "GA_start" pass.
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
  droppedPath_ = (std::filesystem::path(app.dataDir()) / "analytics_dropped.jsonl").string();
  auto it = app.options().settings.find("analytics.dependencies");
  // Dependencies count as available unless the setting is exactly "missing"; no setting at all
  // also means available.
  dependenciesAvailable_ = it == app.options().settings.end() || it->second != "missing";
  SetCurrent(this);
}

LocalAnalytics::~LocalAnalytics() {
  // If a newer instance has already taken the place, it stays published.
  if (Current() == this) SetCurrent(nullptr);
}

void LocalAnalytics::CheckAndFixDependencies(std::function<void(bool)> done) {
  // Copied into the callback, which then needs nothing from this object when it runs later.
  bool available = dependenciesAvailable_;
  MainThreadCallbacks::Post([done = std::move(done), available] {
    if (!available) eng::Log::Error("analytics: dependencies are not available; analytics stays off");
    done(available);
  });
}

void LocalAnalytics::SetAnalyticsCollectionEnabled(bool enabled) { collecting_ = enabled; }

namespace {
// The parameters as the game gave them, in order.
nlohmann::json ParamsJson(const std::vector<AnalyticsParameter>& params) {
  // An array rather than an object, so repeated names and their order survive in the record.
  nlohmann::json p = nlohmann::json::array();
  for (const AnalyticsParameter& param : params)
    std::visit([&](const auto& v) { p.push_back({{"name", param.name}, {"value", v}}); }, param.value);
  return p;
}
}  // namespace

// Serves both outcomes, "dropped" and "truncated", and writes the values uncut, so the full text
// of a shortened value can be found here.
void LocalAnalytics::Record(std::string_view name, const std::vector<AnalyticsParameter>& params,
                            const char* outcome, const std::string& why) {
  eng::Log::Line(eng::LogLevel::Warning, "analytics: event '", name, "' ", outcome, ": ", why);
  // ordered_json keeps the keys in the order written here; the plain json used for sent events
  // sorts them by name.
  nlohmann::ordered_json line = {{"time", app_.wallClock().Now().ToIso8601()},
                                 {"name", std::string(name)},
                                 {"outcome", outcome},
                                 {"reason", why},
                                 {"params", ParamsJson(params)}};
  std::string problem;
  // If the file cannot be appended to, the record is lost with an error in the log, and the game
  // carries on.
  if (!eng::RegularFile::MayAppend(droppedPath_, problem)) {
    eng::Log::Line(eng::LogLevel::Error, "analytics: ", droppedPath_, " ", problem, "; the record of event '", name,
                   "' is lost");
    return;
  }
  std::ofstream out(droppedPath_, std::ios::app);
  if (!out) {
    eng::Log::Line(eng::LogLevel::Error, "analytics: cannot append to ", droppedPath_, "; the record of event '",
                   name, "' is lost");
    return;
  }
  out << line.dump() << '\n';
}

void LocalAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& params) {
  if (!collecting_) return Record(name, params, "dropped", "analytics collection is not enabled");
  if (std::string why = CheckEventName(name); !why.empty()) return Record(name, params, "dropped", why);
  // Exactly 25 parameters pass; 26 drop the whole event.
  if (params.size() > kMaxParameters)
    return Record(name, params, "dropped",
                  "it has " + std::to_string(params.size()) + " parameters, more than " +
                      std::to_string(kMaxParameters));
  // All names are checked before anything is built, so one bad name drops the event instead of
  // sending it with a parameter missing.
  for (const AnalyticsParameter& param : params)
    if (std::string why = CheckParameterName(param.name); !why.empty())
      return Record(name, params, "dropped", why + " ('" + param.name + "')");
  // Keyed by name, so when a name is given twice the later value replaces the earlier one.
  nlohmann::json p = nlohmann::json::object();
  std::string truncated;
  for (const AnalyticsParameter& param : params) {
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::string>) {
            // A value of exactly 100 is kept whole. One of 130 under the name title adds "'title'
            // (130 characters)" to the list, and its first 100 are stored.
            if (v.size() > kMaxStringValue) {
              if (!truncated.empty()) truncated += ", ";
              truncated += "'" + param.name + "' (" + std::to_string(v.size()) + " characters)";
            }
            p[param.name] = v.substr(0, kMaxStringValue);
          } else {
            p[param.name] = v;
          }
        },
        param.value);
  }
  // One record covers all the values cut. The event is still sent below, so a truncated event
  // leaves a line in both files.
  if (!truncated.empty())
    Record(name, params, "truncated",
           "parameter values longer than " + std::to_string(kMaxStringValue) + " characters were cut to " +
               std::to_string(kMaxStringValue) + ": " + truncated);
  nlohmann::json line = {{"time", app_.wallClock().Now().ToIso8601()}, {"name", std::string(name)}, {"params", p}};
  if (std::string problem; !eng::RegularFile::MayAppend(path_, problem)) {
    eng::Log::Line(eng::LogLevel::Error, "analytics: ", path_, " ", problem, "; event '", name, "' lost");
    return;
  }
  // Opened for each event and closed on return, so a line is handed to the system before the next
  // event and the file can be read during the run.
  std::ofstream out(path_, std::ios::app);
  if (!out) {
    eng::Log::Line(eng::LogLevel::Error, "analytics: cannot append to ", path_, "; event '", name, "' lost");
    return;
  }
  out << line.dump() << '\n';
}

}  // namespace svc
