// Every sprite a scene or prefab names is painted: a name without a picture draws a plain box
// in the window, which no test of the game logic would notice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/gl/GlSprites.h"

namespace fs = std::filesystem;

namespace {

void CollectSprites(const nlohmann::json& node, std::set<std::string>& out) {
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      if (it.key() == "sprite" && it.value().is_string() && !it.value().get<std::string>().empty())
        out.insert(it.value().get<std::string>());
      else CollectSprites(it.value(), out);
    }
  } else if (node.is_array()) {
    for (const auto& item : node) CollectSprites(item, out);
  }
}

TEST(SpriteNames, EverySpriteTheContentNamesHasAPicture) {
  std::set<std::string> named;
  for (const char* folder : {"content/scenes", "content/prefabs"})
    for (const auto& entry : fs::directory_iterator(fs::path(STRIKEHOUND_SOURCE_DIR) / folder))
      if (entry.path().extension() == ".json") {
        std::ifstream in(entry.path());
        CollectSprites(nlohmann::json::parse(in), named);
      }
  ASSERT_FALSE(named.empty());
  for (const std::string& name : named) EXPECT_TRUE(eng::GlSprites::HasPicture(name)) << "'" << name << "'";
}

}  // namespace
