/*
 * Turns a content name into a file path, vets such names and reads whole files under a size cap.
 * SceneManager::Resolve runs IsContentName before ContentPath, because ContentPath joins what it
 * is given without checking it. Failures come back as false plus a short phrase that the caller
 * builds into its own message.
 */
#include "engine/scene/Resources.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/scene/JsonResources.h"
#include "engine/scene/TemplateLibrary.h"

namespace eng {

namespace fs = std::filesystem;

std::string Resources::ContentPath(std::string_view kind, std::string_view name) {
  // An absolute name would replace everything to its left in this join, which is why IsContentName
  // refuses a leading slash.
  return (fs::path(Application::Current().contentDir()) / kind / (std::string(name) + ".json")).string();
}

bool Resources::IsContentName(std::string_view name, std::string& why) {
  if (name.empty()) {
    why = "is empty";
    return false;
  }
  if (name.size() > kMaxNameBytes) {
    why = "is longer than " + std::to_string(kMaxNameBytes) + " bytes";
    return false;
  }
  for (char c : name) {
    // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up would be negative and
    // count as control characters.
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) {
      why = "has a control character";
      return false;
    }
    if (c == '\\' || c == ':') {
      why = std::string("has a '") + c + "'";
      return false;
    }
  }
  if (name.front() == '/') {
    why = "is an absolute path";
    return false;
  }
  if (name.find("..") != std::string_view::npos) {
    why = "has '..'";
    return false;
  }
  // Sub-folders are fine ("enemies/Soldier"); empty or "." ones are not.
  for (size_t start = 0;;) {
    // "enemies/Soldier" gives "enemies", then "Soldier". A trailing slash, as in "enemies/",
    // leaves an empty last part and is refused.
    size_t slash = name.find('/', start);
    std::string_view part =
        name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == ".") {
      why = "has an empty or '.' folder";
      return false;
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

bool Resources::ReadText(const std::string& path, std::string& out, std::string& error) {
  std::error_code ec;
  auto status = fs::status(path, ec);
  if (ec || !fs::exists(status)) {
    error = "cannot be read";
    return false;
  }
  if (!fs::is_regular_file(status)) {
    error = "is not a file";
    return false;
  }
  auto size = fs::file_size(path, ec);
  if (ec) {
    error = "cannot be read";
    return false;
  }
  if (size > kMaxFileBytes) {
    error = "is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB; not read";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return false;
  }
  out.resize(static_cast<size_t>(size));
  in.read(out.data(), static_cast<std::streamsize>(out.size()));
  // If the file shrank after its size was taken, the text is cut to the bytes that arrived.
  out.resize(static_cast<size_t>(in.gcount()));
  if (in.bad()) {
    error = "cannot be read";
    return false;
  }
  return true;
}

void Resources::ClearCache() {
  JsonResources::ClearCache();
  TemplateLibrary::Clear();
}

}  // namespace eng
