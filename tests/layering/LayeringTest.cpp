/*
 * Tests the layering checker on README lines, on small trees written to disk, and at the end on
 * the project's own sources. The tree tests share a fixture that makes a fresh temporary root,
 * fills it through Write and removes it afterwards. They compare whole messages in order, so a
 * change to the wording of either Describe or to the sorting has to be made here too. The last two
 * tests read the tree at STRIKEHOUND_SOURCE_DIR, which the build must define, and fail when a real
 * include breaks a README's rule or closes a loop between folders.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/layering/LayeringRules.h"

namespace fs = std::filesystem;
using layering::CheckTree;
using layering::FindFolderCycles;
using layering::FolderCycle;
using layering::ParseRule;
using layering::Rule;
using layering::Violation;

namespace {

// ParseRule takes these names as an argument, so the line cases need no tree on disk.
const std::vector<std::string> kFolders = {"engine", "game", "kit", "services", "apps", "tests"};

struct LineCase {
  const char* name;
  const char* readme;
  bool everything;
  std::vector<std::string> allowed;
};

class RuleLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(RuleLineTest, NamesTheProjectFoldersOnTheLine) {
  const LineCase& c = GetParam();
  std::optional<Rule> rule = ParseRule(c.readme, kFolders);
  // Has to be fatal, since the lines below dereference the rule.
  ASSERT_TRUE(rule.has_value());
  EXPECT_EQ(rule->everything, c.everything);
  EXPECT_EQ(rule->allowed, c.allowed);
}

// The expected folders follow the order on the line and have lost their trailing slash.
// "Everything" sets the flag and leaves the list empty, and "everything below" counts the same.
const std::vector<LineCase> kLines = {
    {"ThirdPartyPathsAreNotOurs",
     "# room\nWhat.\nMay include engine/core and nlohmann/json only.\n",
     false,
     {"engine/core"}},
    {"NothingOfOurs", "Objects.\nMay include the standard library and glm only.\n", false, {}},
    {"TrailingSlashesAndCommas",
     "May include kit/, services/ and engine/.\n",
     false,
     {"kit", "services", "engine"}},
    {"AsidesInBracketsAreNotRules",
     "May include engine/core and engine/ui (for game/shared alpha) only.",
     false,
     {"engine/core", "engine/ui"}},
    {"TheRuleEndsWithItsClause",
     "May include engine/core and engine/input; the game/ build draws from UI::ForEachGraphic.",
     false,
     {"engine/core", "engine/input"}},
    {"Everything",
     "GoogleTest suites.\nMay include everything; nothing sleeps on the real clock.\n",
     true,
     {}},
    {"EverythingBelow", "Front ends.\nMay include everything below.\n", true, {}},
};

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique
// within the suite.
std::string LineName(const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Readmes, RuleLineTest, ::testing::ValuesIn(kLines), LineName);

// The text names a project folder and has a line that starts with "May", but without the exact
// words "May include" it gives no rule.
TEST(ReadmeRuleTest, AReadmeWithoutTheLineHasNoRule) {
  EXPECT_FALSE(ParseRule("Includes engine/core only.\nMay be used by game/.\n", kFolders).has_value());
}

// A small tree on disk, written case by case and removed afterwards.
class LayeringTreeTest : public ::testing::Test {
 protected:
  // mkdtemp creates the folder and replaces the X's in the string it is given, so the pattern
  // itself becomes the path. On failure it returns null, and the empty string reports that to
  // SetUp.
  static std::string MakeRoot() {
    std::string pattern = (fs::temp_directory_path() / "sh-layering-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
  }
  // Stops the test before its body when there is no root; otherwise Write would put its files
  // under the working directory.
  void SetUp() override { ASSERT_FALSE(root_.empty()); }
  void TearDown() override {
    // TearDown runs even after a fatal failure in SetUp, so it has to cope with an empty root.
    if (!root_.empty()) fs::remove_all(root_);
  }
  void Write(const std::string& path, const std::string& text) {
    // A stream creates the file but not its folders. The temporary stream closes at the end of its
    // statement, so the text is on disk before any check reads it.
    fs::create_directories((fs::path(root_) / path).parent_path());
    std::ofstream(fs::path(root_) / path) << text;
  }
  std::vector<std::string> Found() {
    std::vector<std::string> out;
    for (const Violation& v : CheckTree(root_)) out.push_back(v.Describe());
    return out;
  }
  // GoogleTest builds a new fixture object for each test, so no two tests share a tree.
  std::string root_ = MakeRoot();
};

TEST_F(LayeringTreeTest, AnIncludeTheReadmeDoesNotAllowIsNamedWithItsFileAndLine) {
  // This README has no rule, but its presence is what makes engine a project folder; without it,
  // includes from engine/ would not be looked at.
  Write("engine/README.md", "The engine.\n");
  Write("engine/core/README.md", "Core.\nMay include the standard library only.\n");
  Write("engine/ui/README.md", "UI.\nMay include engine/core only.\n");
  Write("game/README.md", "Scripts.\nMay include engine/ only.\n");
  Write("engine/core/Clock.h", "#pragma once\n#include <vector>\n#include \"engine/core/Time.h\"\n");
  Write("engine/core/Time.h", "#pragma once\n");
  Write("engine/ui/Button.cpp", "#include \"engine/ui/Button.h\"\n#include \"engine/core/Clock.h\"\n");
  Write("engine/ui/Button.h", "#pragma once\n");
  Write("game/Shop.cpp", "#include \"engine/ui/Button.h\"\n");
  // The allowed tree has to pass first, so that the reports below can be put down to the files
  // added next.
  EXPECT_TRUE(Found().empty()) << ::testing::PrintToString(Found());

  Write("engine/core/Clock.cpp",
        "#include \"engine/core/Clock.h\"\n\n  #  include \"game/Shop.h\"\n#include <nlohmann/json.hpp>\n");
  // Relative includes are judged by where they lead: the first reaches engine/core, which is
  // allowed, the second stays in its own folder, and the third climbs out into game.
  Write("engine/ui/Text.cpp",
        "#include \"../core/Clock.h\"\n#include \"Button.h\"\n#include \"../../game/Shop.h\"\n");
  // Must exist before the check, because "../../game/Shop.h" is resolved only when it names a file
  // on disk.
  Write("game/Shop.h", "#pragma once\n");
  EXPECT_EQ(Found(),
            (std::vector<std::string>{
                "engine/core/Clock.cpp:3: includes \"game/Shop.h\", which engine/core/README.md does not "
                "allow (May include the standard library only.)",
                "engine/ui/Text.cpp:3: includes \"game/Shop.h\", which engine/ui/README.md does not "
                "allow (May include engine/core only.)",
            }));
}

TEST_F(LayeringTreeTest, AFolderWithoutARuleFallsBackToItsParentAndOtherwiseFails) {
  Write("kit/README.md", "Kits.\nMay include engine/ only.\n");
  // The Marker header is not on disk; an include that starts with a project folder's name is
  // judged from its text.
  Write("kit/path/Mover.cpp", "#include \"engine/core/Clock.h\"\n#include \"kit/minimap/Marker.h\"\n");
  Write("engine/core/Clock.h", "#pragma once\n");
  // "Rooms include" is not a rule line, so the climb from engine/core passes engine and the root
  // without finding one.
  Write("engine/README.md", "Rooms include engine/core.\n");
  EXPECT_EQ(Found(), (std::vector<std::string>{
                         "engine/core/Clock.h:1: no README with a \"May include\" line governs this file",
                     }))
      << "kit/path takes kit/'s rule, and kit/ is its own room";
}

TEST_F(LayeringTreeTest, BuildTreesAndHiddenFoldersAreNotSources) {
  Write("engine/README.md", "May include the standard library only.\n");
  // The file may be empty, as its presence alone marks the build tree. If the folder were walked,
  // Generated.cpp would be reported for having no README.
  Write("build-x/CMakeCache.txt", "");
  Write("build-x/engine/Generated.cpp", "#include \"game/Shop.h\"\n");
  Write(".git/engine/Old.cpp", "#include \"game/Shop.h\"\n");
  Write("game/README.md", "May include engine/ only.\n");
  EXPECT_TRUE(Found().empty()) << ::testing::PrintToString(Found());
}

// Two folders that may each include the other pass the README check and still tangle: the
// loop is found from the includes alone, directly or through a third folder.
struct CycleCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // path, text
  std::vector<std::string> loops;
};

class FolderCycleCases : public LayeringTreeTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(FolderCycleCases, EveryLoopIsNamedWithTheIncludesThatCloseIt) {
  // Makes game a project folder, without which none of the includes would count, and allows
  // everything, so the loops are ones the README check would let pass.
  Write("game/README.md", "Scripts.\nMay include everything.\n");
  for (const auto& [path, text] : GetParam().files) Write(path, text);
  std::vector<std::string> loops;
  for (const FolderCycle& c : FindFolderCycles(root_)) loops.push_back(c.Describe());
  EXPECT_EQ(loops, GetParam().loops);
}

// In the chain, game/shared includes game/ads but nothing leads back to it, so it stays out of the
// loop. In the last case game/c also includes game/a, yet game/a cannot reach game/c, so the two
// pairs are separate loops. Each loop starts from its first folder by name.
const std::vector<CycleCase> kCycles = {
    {"OneWayIsNoLoop",
     {{"game/actors/Dog.cpp", "#include \"game/mission/Flow.h\"\n#include \"game/shared/Keys.h\"\n"},
      {"game/mission/Flow.h", "#pragma once\n#include \"game/shared/Keys.h\"\n"},
      {"game/shared/Keys.h", "#pragma once\n"}},
     {}},
    {"TwoFoldersIncludeEachOther",
     {{"game/actors/Dog.cpp", "#include \"game/actors/Dog.h\"\n#include \"game/mission/Flow.h\"\n"},
      {"game/actors/Dog.h", "#pragma once\n"},
      {"game/mission/Flow.cpp", "#include \"game/mission/Flow.h\"\n\n#include \"../actors/Dog.h\"\n"},
      {"game/mission/Flow.h", "#pragma once\n"}},
     {"folders include each other: game/actors -> game/mission (game/actors/Dog.cpp:2) -> game/actors "
      "(game/mission/Flow.cpp:3)"}},
    {"ThroughAChain",
     {{"game/actors/Dog.cpp", "#include \"game/ads/Ads.h\"\n"},
      {"game/ads/Ads.h", "#pragma once\n#include \"game/mission/Flow.h\"\n"},
      {"game/mission/Flow.h", "#pragma once\n#include \"game/actors/Dog.h\"\n"},
      {"game/actors/Dog.h", "#pragma once\n"},
      {"game/shared/Keys.h", "#pragma once\n#include \"game/ads/Ads.h\"\n"}},
     {"folders include each other: game/actors -> game/ads (game/actors/Dog.cpp:1) -> game/mission "
      "(game/ads/Ads.h:2) -> game/actors (game/mission/Flow.h:2)"}},
    {"SeparateLoopsAreEachNamed",
     {{"game/a/A.h", "#include \"game/b/B.h\"\n"},
      {"game/b/B.h", "#include \"game/a/A.h\"\n"},
      {"game/c/C.h", "#include \"game/d/D.h\"\n#include \"game/a/A.h\"\n"},
      {"game/d/D.h", "#include \"game/c/C.h\"\n"}},
     {"folders include each other: game/a -> game/b (game/a/A.h:1) -> game/a (game/b/B.h:1)",
      "folders include each other: game/c -> game/d (game/c/C.h:1) -> game/c (game/d/D.h:1)"}},
};

std::string CycleName(const ::testing::TestParamInfo<CycleCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Trees, FolderCycleCases, ::testing::ValuesIn(kCycles), CycleName);

// The layering of the real tree, as each folder's README states it.
TEST(LayeringTest, EveryProjectIncludeIsOneItsFolderAllows) {
  const std::vector<Violation> found = CheckTree(STRIKEHOUND_SOURCE_DIR);
  // Each broken include becomes a failure of its own, so one run lists them all; the check after
  // the loop adds the total.
  for (const Violation& v : found) ADD_FAILURE() << v.Describe();
  EXPECT_TRUE(found.empty()) << found.size() << " includes break the layering";
}

// No folder of the real tree reaches back to itself through its includes: folders that need
// each other talk through an interface in a folder both may include.
TEST(LayeringTest, NoTwoFoldersIncludeEachOther) {
  for (const FolderCycle& c : FindFolderCycles(STRIKEHOUND_SOURCE_DIR)) ADD_FAILURE() << c.Describe();
}

}  // namespace
