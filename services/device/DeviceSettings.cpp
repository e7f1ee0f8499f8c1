#include "services/device/DeviceSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "services/common/ServiceSettings.h"

namespace svc {
namespace {

// Phones have shipped from 512 MB to 24 GB; a figure far outside that is a typing slip.
constexpr int kMostMemoryMB = 1 << 20;
constexpr double kMostLatency = 60;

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
  // Asked for at a moment of the game's choosing (the start, a review request), so the file
  // is looked at now rather than at the next frame.
  ServiceSettings::Refresh();
  const nlohmann::json& d = ServiceSettings::Section("device");
  const std::string path = ServiceSettings::Path();
  DeviceSettings s;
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
