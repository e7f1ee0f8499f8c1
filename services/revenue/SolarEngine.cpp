/*
 * Records ad impressions as JSON lines in a file, gated by a small initialisation state machine.
 * The static entry points look up the running module and do nothing when there is none. Track
 * stamps each report and lets state_ decide: written when initialised, held before that, dropped
 * with a warning after a failure. PreInitSeSDK must accept a key before InitSeSDK can succeed, and
 * the posted callback of InitSeSDK settles the state and empties held_ either way.
 */
#include "services/revenue/SolarEngine.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "services/common/MainThreadCallbacks.h"

namespace svc {

ENG_REGISTER_MODULE(SolarEngine);

namespace {

bool IsAppKey(const std::string& key) {
  // Uppercase digits fail too: sixteen characters with one 'A' among them are refused.
  return key.size() == 16 &&
         std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

SolarEngine::SolarEngine(eng::Application& app) : app_(app) {
  path_ = (std::filesystem::path(app.dataDir()) / "revenue.jsonl").string();
}

SolarEngine::~SolarEngine() {
  // Both outcomes of the InitSeSDK callback empty held_, so a report still here never saw one.
  if (!held_.empty())
    eng::Log::Line(eng::LogLevel::Warning, "SolarEngine: ", held_.size(),
                   " impression reports were never sent: the SDK was not initialised in this run");
}

SolarEngine* SolarEngine::Current() { return eng::Application::Find<SolarEngine>(); }

void SolarEngine::PreInitSeSDK(const std::string& appKey) {
  SolarEngine* se = Current();
  if (!se) return;
  if (!IsAppKey(appKey)) {
    eng::Log::Error("SolarEngine: the app key is not 16 lowercase hexadecimal characters; the SDK stays off");
    se->state_ = State::Failed;
    return;
  }
  // Only Idle moves on: a repeated call leaves an initialised SDK alone, and a good key does not
  // lift an earlier failure.
  if (se->state_ == State::Idle) se->state_ = State::PreInitialised;
}

void SolarEngine::InitSeSDK(const std::string& appKey, const SEConfig& config, std::function<void(int)> done) {
  SolarEngine* se = Current();
  if (!se) return;
  int code = kInitialised;
  // The key is judged first, so a bad key without pre-initialisation gives kBadAppKey. Calling
  // again once initialised is accepted and applies the new log setting.
  if (!IsAppKey(appKey)) code = kBadAppKey;
  else if (se->state_ != State::PreInitialised && se->state_ != State::Initialised) code = kNotPreInitialised;
  MainThreadCallbacks::Post([config, code, done = std::move(done)] {
    // Looked up again because the module may be gone by the time the callback runs; in that case
    // `done` is not called.
    SolarEngine* s = Current();
    if (!s) return;
    if (code == kInitialised) {
      s->state_ = State::Initialised;
      // Set before the held reports are written, since Write consults it for each of them.
      s->logEnabled_ = config.logEnabled;
      std::vector<Report> held = std::move(s->held_);
      s->held_.clear();
      for (const Report& r : held) s->Write(r);
    } else {
      s->state_ = State::Failed;
      if (!s->held_.empty())
        eng::Log::Line(eng::LogLevel::Warning, "SolarEngine: initialisation failed (code ", code, "); ",
                       s->held_.size(), " held impression reports are not sent");
      s->held_.clear();
    }
    if (done) done(code);
  });
}

void SolarEngine::TrackAdImpression(const ImpressionAttributes& attributes) {
  if (SolarEngine* se = Current()) se->Track("ad_impression", attributes);
}

void SolarEngine::TrackAppImpress(const ImpressionAttributes& attributes) {
  if (SolarEngine* se = Current()) se->Track("app_impress", attributes);
}

void SolarEngine::Track(const char* kind, const ImpressionAttributes& attributes) {
  // The time is taken here, so a held report carries the moment of the impression and not that of
  // its later writing.
  Report report{kind, attributes, app_.wallClock().Now().ToIso8601()};
  switch (state_) {
    case State::Initialised: Write(report); break;
    case State::Idle:
    case State::PreInitialised: held_.push_back(std::move(report)); break;
    case State::Failed:
      eng::Log::Line(eng::LogLevel::Warning, "SolarEngine: the SDK is off; the ", kind, " report for ad unit ",
                     attributes.ad_id, " is not sent");
      break;
  }
}

void SolarEngine::Write(const Report& report) {
  const ImpressionAttributes& a = report.attributes;
  // The ordered JSON type keeps the fields in the order given here; the plain one would sort them
  // by name.
  nlohmann::ordered_json line = {{"time", report.time},
                                 {"report", report.kind},
                                 {"ad_platform", a.ad_platform},
                                 {"mediation_platform", a.mediation_platform},
                                 {"ad_appid", a.ad_appid},
                                 {"ad_id", a.ad_id},
                                 {"ad_type", a.ad_type},
                                 {"ecpm", a.ecpm},
                                 {"currency_type", a.currency_type},
                                 {"is_rendered", a.is_rendered}};
  if (std::string problem; !eng::RegularFile::MayAppend(path_, problem)) {
    eng::Log::Line(eng::LogLevel::Error, "SolarEngine: ", path_, " ", problem, "; the ", report.kind,
                   " report is lost");
    return;
  }
  // Opened for each report and closed on return, so a line does not wait in a buffer for the next
  // report.
  std::ofstream out(path_, std::ios::app);
  if (!out) {
    eng::Log::Line(eng::LogLevel::Error, "SolarEngine: cannot append to ", path_, "; the ", report.kind,
                   " report is lost");
    return;
  }
  out << line.dump() << '\n';
  if (logEnabled_) eng::Log::Line(eng::LogLevel::Verbose, "SolarEngine: ", report.kind, " ", line.dump());
}

}  // namespace svc
