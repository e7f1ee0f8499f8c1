#include "engine/scene/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace eng {

using nlohmann::json;

namespace {
struct Entry {
  bool ok = false;
  json doc;
};
std::map<std::string, Entry, std::less<>>& Cache() {
  static std::map<std::string, Entry, std::less<>> cache;
  return cache;
}
const bool cacheReset = Statics::OnReset([] { Cache().clear(); });
}  // namespace

std::string Resources::ContentPath(std::string_view kind, std::string_view name) {
  return (std::filesystem::path(Application::Current().contentDir()) / kind / (std::string(name) + ".json"))
      .string();
}

bool Resources::ReadJsonFile(const std::string& path, json& out, bool logMissing) {
  std::ifstream in(path);
  if (!in) {
    if (logMissing) Log::Line(LogLevel::Error, path, ": cannot be read");
    return false;
  }
  try {
    out = json::parse(in, nullptr, true, /*ignore_comments=*/true);
    return true;
  } catch (const json::parse_error& e) {
    Log::Line(LogLevel::Error, path, ": not valid JSON: ", e.what());
    return false;
  }
}

const json* Resources::LoadJson(std::string_view kind, std::string_view name) {
  std::string path = ContentPath(kind, name);
  auto& cache = Cache();
  auto it = cache.find(path);
  if (it == cache.end()) {
    Entry e;
    e.ok = ReadJsonFile(path, e.doc);
    it = cache.emplace(path, std::move(e)).first;
  }
  return it->second.ok ? &it->second.doc : nullptr;
}

void Resources::ClearCache() { Cache().clear(); }

}  // namespace eng
