/*
 * Keeps compiled prefabs and scenes in memory for later builds. PrefabFrom goes through the chain,
 * the cache, the name and the nesting before it reads and compiles, and compiling may call it
 * again with the same chain. Prefabs, unusable ones included, stay until Clear, whereas SceneFile
 * checks the file's time and size on each call. Templates are shared pointers, so clearing the
 * library does not take one away from a holder.
 */
#include "engine/scene/TemplateLibrary.h"

#include <filesystem>
#include <unordered_map>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Statics.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneTemplate.h"
#include "engine/scene/TemplateCompiler.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

struct SceneEntry {
  std::shared_ptr<const SceneTemplate> tmpl;
  fs::file_time_type written;
  uintmax_t size = 0;
};

struct Library {
  // A null template: the prefab cannot be used (its problems were told when it was read).
  std::unordered_map<std::string, std::shared_ptr<const SceneTemplate>, StringHash, std::equal_to<>> prefabs;
  std::unordered_map<std::string, SceneEntry> scenes;
};

Library& Lib() {
  static Library library;
  return library;
}
const bool libraryReset = Statics::OnReset([] { TemplateLibrary::Clear(); });

std::string ChainText(const TemplateLibrary::Chain& chain, size_t from, std::string_view last) {
  std::string text;
  for (size_t i = from; i < chain.size(); ++i) text += "'" + LoadContext::Quote(chain[i], 40) + "' -> ";
  return text + "'" + LoadContext::Quote(last, 40) + "'";
}

}  // namespace

TemplateLibrary::Lookup TemplateLibrary::Prefab(std::string_view name) {
  Chain chain;
  return PrefabFrom(name, chain);
}

TemplateLibrary::Lookup TemplateLibrary::PrefabFrom(std::string_view name, Chain& chain) {
  // A prefab still being compiled is not cached yet, so this check is what catches a loop. With
  // the chain A, B and the name A, k is 0 and the text shows 'A' -> 'B' -> 'A'.
  for (size_t k = 0; k < chain.size(); ++k)
    if (chain[k] == name)
      return {
          nullptr, static_cast<int>(k), true,
          "prefab '" + LoadContext::Quote(name) + "' contains itself (" + ChainText(chain, k, name) + ")"};
  Library& lib = Lib();
  // A remembered null comes back with an empty why, which tells the caller that the reason was
  // given before.
  if (auto it = lib.prefabs.find(name); it != lib.prefabs.end()) return {it->second};
  std::string why;
  if (!Resources::IsContentName(name, why)) return {nullptr, -1, false, "a name that " + why + " is refused"};
  // Returns without caching, since the same prefab may be usable from a shallower place.
  if (chain.size() >= static_cast<size_t>(kMaxPrefabNesting))
    return {nullptr, -1, false,
            "prefabs nested more than " + std::to_string(kMaxPrefabNesting) + " deep (" +
                ChainText(chain, 0, name) + ")"};
  std::string path = Resources::ContentPath("prefabs", name);
  std::string text, error;
  std::shared_ptr<const SceneTemplate> tmpl;
  int cycleStart = -1;
  std::string failure;
  if (Resources::ReadText(path, text, error)) {
    // Compile takes the last place in the chain as its own, so the name goes on before the call
    // and comes off after it.
    chain.emplace_back(name);
    tmpl = TemplateCompiler::Compile(text, path, TemplateCompiler::Kind::Prefab, chain, cycleStart, failure);
    chain.pop_back();
  } else {
    failure = path + ": " + error;
  }
  lib.prefabs.emplace(std::string(name), tmpl);
  return {tmpl, cycleStart, false, failure};
}

std::shared_ptr<const SceneTemplate> TemplateLibrary::SceneFile(const std::string& path,
                                                                std::string& failure) {
  Library& lib = Lib();
  std::error_code ec;
  fs::file_time_type written = fs::last_write_time(path, ec);
  uintmax_t size = ec ? 0 : fs::file_size(path, ec);
  auto it = lib.scenes.find(path);
  if (!ec && it != lib.scenes.end() && it->second.written == written && it->second.size == size)
    return it->second.tmpl;
  std::string text, error;
  if (!Resources::ReadText(path, text, error)) {
    failure = path + ": " + error;
    return nullptr;
  }
  TemplateLibrary::Chain chain;
  int cycleStart = -1;
  std::shared_ptr<const SceneTemplate> tmpl =
      TemplateCompiler::Compile(text, path, TemplateCompiler::Kind::Scene, chain, cycleStart, failure);
  // Without a time and size there is nothing to compare later, so such a template is returned but
  // not kept.
  if (tmpl && !ec) lib.scenes[path] = {tmpl, written, size};
  return tmpl;
}

void TemplateLibrary::Clear() {
  Lib().prefabs.clear();
  Lib().scenes.clear();
}

}  // namespace eng
