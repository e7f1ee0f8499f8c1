#include "services/device/DeviceSettings.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace svc {
namespace {

constexpr std::uintmax_t kMostSettingsBytes = 1 << 20;
// Phones have shipped from 512 MB to 24 GB; a figure far outside that is a typing slip.
constexpr int kMostMemoryMB = 1 << 20;
constexpr double kMostLatency = 60;

std::string Excerpt(const std::string& text) {
  std::string shown;
  for (char ch : text.substr(0, 40)) shown += (static_cast<unsigned char>(ch) < 0x20) ? ' ' : ch;
  return shown;
}

void Warn(const std::string& path, const std::string& what) {
  eng::Log::Line(eng::LogLevel::Warning, "device settings: ", what, " in ", path, "; ignored");
}

std::string ErrorName(const nlohmann::json& review, const char* key, const std::string& path) {
  auto it = review.find(key);
  if (it == review.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  Warn(path, std::string("\"review\" \"") + key + "\" is not an error name");
  return {};
}

}  // namespace

DeviceSettings DeviceSettings::Read() {
  eng::Application* app = eng::Application::TryCurrent();
  if (!app) return {};
  return ReadFile((std::filesystem::path(app->dataDir()) / "services.json").string());
}

DeviceSettings DeviceSettings::ReadFile(const std::string& path) {
  DeviceSettings s;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return s;
  auto refuse = [&](const std::string& why) {
    eng::Log::Line(eng::LogLevel::Error, "device settings: ", path, " ", why, "; the machine's own facts stand");
    return DeviceSettings{};
  };
  const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
  if (ec) return refuse("cannot be read (" + ec.message() + ")");
  if (bytes > kMostSettingsBytes) return refuse("is too big for a settings file");
  std::ifstream in(path, std::ios::binary);
  if (!in) return refuse("cannot be opened");
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text.str(), nullptr, true, false);
  } catch (const nlohmann::json::exception&) {
    return refuse("is not JSON (it starts '" + Excerpt(text.str()) + "')");
  }
  if (!doc.is_object()) return refuse("holds no settings object");
  auto section = doc.find("device");
  if (section == doc.end()) return s;
  if (!section->is_object()) return refuse("has a \"device\" entry that is not an object");
  const nlohmann::json& d = *section;
  if (auto m = d.find("memoryMB"); m != d.end()) {
    if (m->is_number_integer() && m->get<long long>() > 0 && m->get<long long>() <= kMostMemoryMB)
      s.memoryMB = static_cast<int>(m->get<long long>());
    else
      Warn(path, "\"memoryMB\" is not a whole number of megabytes from 1 to 1048576");
  }
  if (auto g = d.find("graphicsDeviceName"); g != d.end()) {
    if (g->is_string()) s.graphicsDeviceName = g->get<std::string>();
    else Warn(path, "\"graphicsDeviceName\" is not text");
  }
  if (auto m = d.find("deviceModel"); m != d.end()) {
    if (m->is_string()) s.deviceModel = m->get<std::string>();
    else Warn(path, "\"deviceModel\" is not text");
  }
  if (auto r = d.find("review"); r != d.end()) {
    if (!r->is_object()) {
      Warn(path, "\"review\" is not an object");
    } else {
      s.reviewRequestError = ErrorName(*r, "requestError", path);
      s.reviewLaunchError = ErrorName(*r, "launchError", path);
      if (auto l = r->find("latency"); l != r->end()) {
        if (l->is_number() && std::isfinite(l->get<double>()) && l->get<double>() >= 0 &&
            l->get<double>() <= kMostLatency)
          s.reviewLatency = l->get<double>();
        else
          Warn(path, "\"review\" \"latency\" is not a number of seconds from 0 to 60");
      }
    }
  }
  return s;
}

}  // namespace svc
