/*
 * Reads the ordered list of scene names from a JSON file, where a name's position is its index.
 * Read fetches the text and FromText parses and checks it; a fault in the file as a whole is
 * logged and gives an empty list, while a bad entry costs only its own index.
 */
#include "engine/scene/BuildList.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/scene/JsonResources.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Resources.h"

namespace eng {

using nlohmann::json;

std::vector<std::string> BuildList::Read(const std::string& path) {
  std::string text, error;
  std::error_code ec;
  // A missing file gives an empty list without a log line; one that exists but cannot be read is
  // logged.
  if (!std::filesystem::exists(path, ec)) return {};
  if (!Resources::ReadText(path, text, error)) {
    Log::Line(LogLevel::Error, path, ": ", error, "; the build list is empty");
    return {};
  }
  return FromText(text, path);
}

std::vector<std::string> BuildList::FromText(std::string_view text, const std::string& file) {
  std::vector<std::string> list;
  try {
    json doc;
    std::string error;
    if (!JsonResources::Parse(text, doc, error)) {
      Log::Line(LogLevel::Error, file, ": ", error, "; the build list is empty");
      return {};
    }
    auto scenes = doc.is_object() ? doc.find("scenes") : doc.end();
    if (!doc.is_object() || scenes == doc.end() || !scenes->is_array()) {
      Log::Line(LogLevel::Error, file, ": needs a \"scenes\" array of names; the build list is empty");
      return {};
    }
    int shown = 0;
    for (size_t i = 0; i < scenes->size(); ++i) {
      const json& n = (*scenes)[i];
      std::string why;
      // The type is tested first because get_ref throws on a value that is not a string.
      if (!n.is_string()) why = "is not a name";
      else if (!Resources::IsContentName(n.get_ref<const std::string&>(), why))
        why = "is not a scene name: it " + why;
      if (why.empty()) {
        list.push_back(n.get<std::string>());
        continue;
      }
      // Later indices would shift if the entry were dropped: it stays as a name nothing loads.
      list.emplace_back();
      if (++shown <= LoadContext::kMaxLines)
        Log::Line(LogLevel::Error, file, ": build list entry ", i, " (", JsonResources::Excerpt(n), ") ", why,
                  "; nothing loads at that index");
    }
    // Bad entries are counted past the limit too, so the difference is how many went unlogged.
    if (shown > LoadContext::kMaxLines)
      Log::Line(LogLevel::Error, file, ": ", shown - LoadContext::kMaxLines, " more bad entries not shown");
  } catch (const std::exception& e) {
    Log::Line(LogLevel::Error, file, ": could not be read (", LoadContext::Quote(e.what(), 160),
              "); the build list is empty");
    // Names already gathered are dropped as well, so callers never get a list cut short.
    return {};
  }
  return list;
}

}  // namespace eng
