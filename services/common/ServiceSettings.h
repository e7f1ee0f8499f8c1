#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Module.h"

namespace svc {

// The settings of the simulated services: one file, <data folder>/services.json, an object
// with a section per service ("ads", "adConfig", "remoteConfig", "device", ...):
//
//   const nlohmann::json& ads = ServiceSettings::Section("ads");
//   double fill = ads.value("fill", 1.0);
//
// A test or a script may rewrite the file while the game runs: the file's time and size are
// looked at, at most once a frame, and a changed file is read again. No file, or no such
// section, reads as an empty object; a file that cannot be read (not JSON, not an object,
// too big) is logged once, naming it, and reads as empty until it changes.
class ServiceSettings final : public eng::Module {
 public:
  explicit ServiceSettings(eng::Application& app);
  ~ServiceSettings() override;

  // The named section, an object (empty when absent or not an object). The reference holds
  // until the file is next read; copy what you keep.
  static const nlohmann::json& Section(std::string_view name);
  // Counts the file's readings, so a service can keep what it derived until this changes.
  static uint64_t Version();
  // Looks at the file now, not at the next frame: for a test that rewrites it mid-frame.
  static void Refresh();
  // Where the file is (empty with no application running).
  static std::string Path();

  static constexpr const char* kFileName = "services.json";

 private:
  void Check(bool force);
  void Read();

  eng::Application& app_;
  std::filesystem::path path_;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace svc
