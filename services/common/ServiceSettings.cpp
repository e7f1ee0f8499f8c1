/*
 * Loads one JSON settings file and hands out its sections, reading again when the file changes.
 * Section and Version first go through Check, which compares the file's type, time and size with
 * the last look and calls Read on a difference. Read starts from an empty document and fills it
 * only once the text has passed every test, so a bad file leaves the services on their defaults.
 * The static calls find the running module themselves and give empty results without one.
 */
#include "services/common/ServiceSettings.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/scene/LoadContext.h"

namespace svc {

ENG_REGISTER_MODULE(ServiceSettings);

namespace {

// A settings file is a few kilobytes; anything much bigger is not one.
constexpr std::uintmax_t kMostSettingsBytes = 1024 * 1024;
// Settings nest a few levels (service, network, format); deeper is not a settings file.
constexpr int kDeepestSettings = 16;

// Static, so the reference Section returns stays valid after the call.
const nlohmann::json& EmptyObject() {
  static const nlohmann::json empty = nlohmann::json::object();
  return empty;
}


// Counts levels: a plain value is 1 and {"ads": {"fill": 1}} is 3. The limit stops the descent, so
// a very deep document cannot use up the stack here.
int Depth(const nlohmann::json& j, int limit) {
  if (limit <= 0) return 1;
  int deepest = 0;
  if (j.is_object() || j.is_array())
    for (const auto& child : j) deepest = std::max(deepest, Depth(child, limit - 1));
  return 1 + deepest;
}

}  // namespace

// Kept out of the header so that files including it need only the forward declarations of the JSON
// library.
struct ServiceSettings::Impl {
  nlohmann::json doc = nlohmann::json::object();
  bool seen = false;  // the file has been looked at once
  bool present = false;
  std::filesystem::file_type type = std::filesystem::file_type::none;  // a folder appearing is a change too
  std::filesystem::file_time_type time{};
  std::uintmax_t bytes = 0;
  int64_t checkedFrame = -1;
  uint64_t version = 0;
  std::set<std::string> told;  // sections found not to be objects in this reading
};

ServiceSettings::ServiceSettings(eng::Application& app)
    : app_(app), path_(std::filesystem::path(app.dataDir()) / kFileName), impl_(std::make_unique<Impl>()) {}

ServiceSettings::~ServiceSettings() = default;

// `force` skips the once-a-frame limit but not the comparison below, so an unchanged file is not
// read again.
void ServiceSettings::Check(bool force) {
  const int64_t frame = app_.clock().frameCount();
  if (!force && impl_->seen && impl_->checkedFrame == frame) return;
  impl_->checkedFrame = frame;
  // The error_code overloads keep a missing file, or one that vanishes between these calls, from
  // throwing.
  std::error_code ec;
  const std::filesystem::file_type type = std::filesystem::status(path_, ec).type();
  const bool present = type == std::filesystem::file_type::regular;
  std::filesystem::file_time_type time{};
  std::uintmax_t bytes = 0;
  if (present) {
    time = std::filesystem::last_write_time(path_, ec);
    bytes = std::filesystem::file_size(path_, ec);
  }
  // The first look always goes on to Read, even with no file, which makes the version at least 1.
  if (impl_->seen && type == impl_->type && time == impl_->time && bytes == impl_->bytes) return;
  impl_->seen = true;
  impl_->type = type;
  impl_->present = present;
  impl_->time = time;
  impl_->bytes = bytes;
  Read();
}

void ServiceSettings::Read() {
  // Goes up even if the reading then fails, because falling back to the defaults is also a change
  // that callers must notice.
  ++impl_->version;
  impl_->told.clear();
  impl_->doc = nlohmann::json::object();
  // A missing file is normal and passes silently; an error is logged only when Oddity names
  // something else at the path.
  if (!impl_->present) {
    if (std::string odd = eng::RegularFile::Oddity(path_); !odd.empty())
      eng::Log::Line(eng::LogLevel::Error, "services: ", path_.string(), " is ", odd,
                     ", not a file; every service runs on its defaults");
    return;
  }
  auto refuse = [&](const std::string& why) {
    eng::Log::Line(eng::LogLevel::Error, "services: ", path_.string(), " ", why, "; every service runs on its defaults");
    impl_->doc = nlohmann::json::object();
  };
  // Tested before opening, so an oversized file is never loaded into memory.
  if (impl_->bytes > kMostSettingsBytes)
    return refuse("is " + std::to_string(impl_->bytes) + " bytes, too big for a settings file");
  std::ifstream in(path_, std::ios::binary);
  if (!in) return refuse("cannot be opened");
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::exception&) {
    return refuse("is not JSON (it starts '" + eng::LoadContext::Quote(text.str(), 40) + "')");
  }
  if (!doc.is_object()) return refuse("holds no object of sections");
  // A document of 16 levels passes and one of 17 is refused.
  if (Depth(doc, kDeepestSettings + 1) > kDeepestSettings) return refuse("nests deeper than a settings file does");
  impl_->doc = std::move(doc);
}

const nlohmann::json& ServiceSettings::Section(std::string_view name) {
  auto* self = eng::Application::Find<ServiceSettings>();
  if (!self) return EmptyObject();
  self->Check(false);
  auto it = self->impl_->doc.find(name);
  if (it == self->impl_->doc.end()) return EmptyObject();
  if (!it->is_object()) {
    // Said once per reading of the file, not at every request.
    if (self->impl_->told.insert(std::string(name)).second)
      eng::Log::Line(eng::LogLevel::Error, "services: \"", std::string(name), "\" in ", self->path_.string(),
                     " is not an object; that service runs on its defaults");
    return EmptyObject();
  }
  return *it;
}

// 0 means no module is running, since a running one has read at least once by the time it answers.
uint64_t ServiceSettings::Version() {
  auto* self = eng::Application::Find<ServiceSettings>();
  if (!self) return 0;
  self->Check(false);
  return self->impl_->version;
}

void ServiceSettings::Refresh() {
  if (auto* self = eng::Application::Find<ServiceSettings>()) self->Check(true);
}

std::string ServiceSettings::Path() {
  auto* self = eng::Application::Find<ServiceSettings>();
  return self ? self->path_.string() : std::string();
}

}  // namespace svc
