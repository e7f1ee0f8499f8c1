/*
 * Maps content names to files under the content folder and guards that mapping. ContentPath only
 * joins the parts, so a name from outside has to pass IsContentName first, as JsonResources::Load
 * and SceneManager::Resolve make sure. ReadText fetches the bytes under a size limit, and
 * ClearCache empties both the parsed documents and the compiled templates.
 */
#include "engine/scene/Resources.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/RegularFile.h"
#include "engine/scene/JsonResources.h"
#include "engine/scene/TemplateLibrary.h"

namespace eng {

namespace fs = std::filesystem;

std::string Resources::ContentPath(std::string_view kind, std::string_view name) {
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
    // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20; the
    // cast lets UTF-8 names through.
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
    // Each pass checks one part between slashes: "a//b" fails on its empty second part, and "a/"
    // on the empty part after the slash.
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
  switch (RegularFile::ReadAll(path, out, error, kMaxFileBytes)) {
    case RegularFile::Read::Done: return true;
    case RegularFile::Read::Absent: error = "cannot be read"; return false;
    case RegularFile::Read::Refused: return false;
  }
  return false;
}

void Resources::ClearCache() {
  JsonResources::ClearCache();
  TemplateLibrary::Clear();
}

}  // namespace eng
