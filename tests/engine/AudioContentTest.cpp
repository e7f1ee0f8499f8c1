/*
 * Checks that the scenes, the clip list and the sound files agree with one another. One test walks
 * the JSON of the scene and prefab folders, gathers clip names into a set by a recursive search,
 * and looks each one up in clips.json and on disk. The other compares the list with the .ogg files
 * in both directions. No engine code runs here, only JSON parsing and file lookups.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

const fs::path kContent = STRIKEHOUND_CONTENT_DIR;

nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  // With exceptions off, a missing or malformed file gives a discarded value, for which
  // is_object() is false; the tests assert on that.
  return nlohmann::json::parse(in, nullptr, false);
}

// The fields of scene components that name a clip, alone or as a list.
const std::set<std::string> kClipFields = {
    "clip",  "btsound",  "coinsounds", "completesound", "MissionCompleteSound", "MissionFailSound",
    "ReadySound", "MockingSound", "ReloadingSound", "Victory", "Defeat", "Explosion", "Pickupbeep",
    "PickupHealth"};

void CollectClips(const nlohmann::json& node, const std::string& field, std::set<std::string>& out) {
  if (node.is_object()) {
    for (auto& [key, value] : node.items()) CollectClips(value, key, out);
  } else if (node.is_array()) {
    // Array items keep the field name of their array, so each string in a "coinsounds" list still
    // counts as a clip.
    for (const auto& value : node) CollectClips(value, field, out);
  } else if (node.is_string() && kClipFields.count(field) && !node.get<std::string>().empty()) {
    out.insert(node.get<std::string>());
  }
}

}  // namespace

// A clip a scene names but the list lacks is silent in the game and only logged.
TEST(AudioContentTest, EveryClipTheScenesNameIsListedWithItsFile) {
  const nlohmann::json list = ReadJson(kContent / "audio" / "clips.json");
  ASSERT_TRUE(list.is_object());
  std::set<std::string> named;
  for (const char* folder : {"scenes", "prefabs"})
    for (const auto& e : fs::directory_iterator(kContent / folder))
      if (e.path().extension() == ".json") CollectClips(ReadJson(e.path()), "", named);
  // Without a floor, an empty set would let the loop below pass with nothing checked.
  ASSERT_GE(named.size(), 10u) << "the scenes' clip fields were not found; has a field been renamed?";
  for (const std::string& clip : named) {
    EXPECT_TRUE(list.contains(clip)) << "a scene names clip '" << clip << "', which clips.json lacks";
    EXPECT_TRUE(fs::exists(kContent / "audio" / (clip + ".ogg"))) << clip << " has no sound file";
  }
}

TEST(AudioContentTest, EveryListedClipHasAFileAndEveryFileIsListed) {
  const nlohmann::json list = ReadJson(kContent / "audio" / "clips.json");
  ASSERT_TRUE(list.is_object());
  for (auto& [name, seconds] : list.items()) {
    // The type test comes first because get<double>() throws on a string.
    EXPECT_TRUE(seconds.is_number() && seconds.get<double>() > 0) << name;
    EXPECT_TRUE(fs::exists(kContent / "audio" / (name + ".ogg"))) << name << " is listed but has no file";
  }
  for (const auto& e : fs::directory_iterator(kContent / "audio")) {
    if (e.path().extension() != ".ogg") continue;
    EXPECT_TRUE(list.contains(e.path().stem().string())) << e.path() << " is not in clips.json";
  }
}
