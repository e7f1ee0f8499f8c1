// A folder or a FIFO where the game expects one of its files: each reader says what it found
// in one line and goes on with its defaults; none throws, none waits on the FIFO.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "apps/game/WindowPrefs.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/window/InputDeviceMap.h"
#include "services/analytics/LocalAnalytics.h"
#include "services/common/ServiceSettings.h"
#include "services/consent/LocalConsent.h"
#include "tests/support/TestApp.h"

using testing_support::TestApp;
namespace fs = std::filesystem;

namespace {

// One row per reader under test. `read` is handed the running app and the full path of the planted
// entry, and takes whichever of the two its own interface needs.
struct Reader {
  const char* name;
  const char* path;  // under the content folder when it starts "content/", else the data folder
  std::function<void(eng::Application&, const std::string&)> read;
};

// Rows whose lambda ignores the path let the reader work out the place by itself, so their `path`
// column has to name that same place: asking for the controller "Dog" must lead to
// content/animators/Dog.json.
const std::vector<Reader> kReaders = {
    {"WindowSettings", "window.json", [](eng::Application&, const std::string& p) { WindowPrefs::Load(p); }},
    {"KeyFile", "keys.json",
     [](eng::Application&, const std::string& p) { eng::InputDeviceMap().LoadFile(p, nullptr); }},
    {"ClipList", "content/audio/clips.json",
     [](eng::Application&, const std::string& p) { eng::AudioClipLibrary().LoadFile(p); }},
    {"AnimatorController", "content/animators/Dog.json",
     [](eng::Application& app, const std::string&) { eng::AnimationSystem(app).Controller("Dog"); }},
    {"SceneFile", "content/scenes/Lost.json",
     [](eng::Application&, const std::string&) { EXPECT_FALSE(eng::SceneManager::LoadNow("Lost")); }},
    {"PrefabFile", "content/prefabs/Lost.json",
     [](eng::Application&, const std::string&) { EXPECT_EQ(eng::Prefabs::Instantiate("Lost"), nullptr); }},
    {"ServiceSettings", "services.json",
     [](eng::Application&, const std::string&) {
       svc::ServiceSettings::Refresh();
       svc::ServiceSettings::Section("ads");
     }},
    {"ConsentFile", "consent.json",
     [](eng::Application& app, const std::string&) { svc::LocalConsent(app).RequestConsentInfoUpdate([](const std::string&) {}); }},
    {"AnalyticsLog", "analytics.jsonl",
     [](eng::Application& app, const std::string&) {
       svc::LocalAnalytics analytics(app);
       analytics.SetAnalyticsCollectionEnabled(true);
       analytics.LogEvent("level_start");
     }},
    {"GameLog", "strikehound.log",
     [](eng::Application&, const std::string& p) {
       eng::Log::OpenFile(p);
       // Closed at once, so the log is not left open on this path when the test clears up.
       eng::Log::CloseFile();
     }},
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const Reader& reader, std::ostream* out) { *out << reader.name; }

enum class Kind { Folder, Fifo };

class NotAFile : public testing::TestWithParam<std::tuple<Reader, Kind>> {};

TEST_P(NotAFile, TheReaderSaysWhatItFoundAndGoesOn) {
  const auto& [reader, kind] = GetParam();
  const std::string content = testing_support::MakeTempDir("sh-content-");
  eng::ApplicationOptions options;
  options.contentDir = content;
  TestApp test(options);
  const std::string relative = reader.path;
  // The eight characters dropped are "content/": "content/audio/clips.json" becomes
  // audio/clips.json under the temporary content folder.
  const fs::path path = relative.rfind("content/", 0) == 0 ? fs::path(content) / relative.substr(8)
                                                          : fs::path(test.dataDir()) / relative;
  // mkfifo makes no parent folders and fails when the name is taken, so the parents are made and
  // an existing entry is cleared first.
  fs::create_directories(path.parent_path());
  fs::remove_all(path);
  if (kind == Kind::Folder) {
    // The child makes the folder non-empty, so a plain delete or a rename over it would fail as
    // well.
    fs::create_directories(path / "inside");
  } else {
    // Nobody opens the other end, so a reader that opened the FIFO in the ordinary blocking way
    // would hang here.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  }
  EXPECT_NO_THROW(reader.read(test.app(), path.string()));
  EXPECT_TRUE(test.Logged({path.string(), kind == Kind::Folder ? "a folder" : "a FIFO"}))
      << "nothing said about " << path;
  fs::remove_all(content);
}

// Ten readers times two kinds give twenty tests.
INSTANTIATE_TEST_SUITE_P(Readers, NotAFile,
                         testing::Combine(testing::ValuesIn(kReaders), testing::Values(Kind::Folder, Kind::Fifo)),
                         [](const auto& info) {
                           // Test names have to be unique, so the kind is added to the reader's
                           // name, as in "KeyFileFifo".
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == Kind::Folder ? "Folder" : "Fifo");
                         });

}  // namespace
