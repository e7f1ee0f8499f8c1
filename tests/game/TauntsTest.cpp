// The taunt banner on its own: which entry a kill or a random taunt shows, that an entry
// beyond either list shows and plays nothing, and the pickup banners' silent flash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "game/mission/Taunts.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// Fixture for the taunts alone: a hidden image, a voice source and as many numbered sprites and
// voice lines as the test asks for. The app is the first member, so it is up before the
// constructor creates objects and goes down last.
struct Banner {
  TestApp t;
  Taunts taunts;
  Image* image = nullptr;
  AudioSource* voice = nullptr;
  // The two counts are separate so that a test can ask for an entry that only one of the lists
  // has.
  Banner(int sprites, int sounds) {
    image = GameObject::Create("Mocking")->AddComponent<Image>();
    image->SetEnabled(false);
    taunts.image = image;
    voice = GameObject::Create("GameManager")->AddComponent<AudioSource>();
    for (int i = 0; i < sprites; ++i) taunts.sprites.push_back("sprite" + std::to_string(i));
    for (int i = 0; i < sounds; ++i) {
      taunts.sounds.push_back("taunt" + std::to_string(i));
      AudioSystem::Current()->clips().Register(taunts.sounds.back(), 0.5f);
    }
    taunts.healthSprite = "health";
    taunts.gunSprite = "gun";
  }
  // Counts plays of every clip, so 0 means that nothing at all was heard.
  int plays() const { return static_cast<int>(AudioSystem::recording()->Plays().size()); }
};

struct KillCase {
  const char* name;
  int kills, sprites, sounds;
  const char* sprite;  // nullptr: nothing shows
};

struct Numbered : ::testing::TestWithParam<KillCase> {};

TEST_P(Numbered, TheKillsSoFarPickTheEntry) {
  const KillCase& c = GetParam();
  Banner b(c.sprites, c.sounds);
  // The first kill takes entry 0 and the third entry 2, while no kills gives an entry that Show
  // refuses.
  const bool shown = b.taunts.Show(Taunts::NumberedEntry(c.kills), 0.4f, b.voice);
  EXPECT_EQ(shown, c.sprite != nullptr);
  // The fixture switched the image off, so finding it on means Show did it.
  EXPECT_EQ(b.image->enabled(), shown);
  EXPECT_EQ(b.plays(), shown ? 1 : 0);
  if (c.sprite) {
    EXPECT_EQ(b.image->sprite(), c.sprite);
    // Dropping the six letters of "sprite" leaves the entry's number: "sprite2" gives "2", so the
    // clip must be "taunt2".
    EXPECT_EQ(AudioSystem::recording()->Plays("taunt" + std::string(c.sprite).substr(6)).size(), 1u)
        << "the voice line of the same entry";
  }
}

// In the last two cases one list is long enough and the other is not: three kills ask for entry 2
// of two sprites, two kills for entry 1 of one voice line.
INSTANTIATE_TEST_SUITE_P(Cases, Numbered,
                         ::testing::ValuesIn(std::vector<KillCase>{
                             {"FirstKill", 1, 5, 5, "sprite0"},
                             {"ThirdKill", 3, 5, 5, "sprite2"},
                             {"NoKillYet", 0, 5, 5, nullptr},
                             {"BeyondTheSprites", 3, 2, 5, nullptr},
                             {"BeyondTheVoiceLines", 2, 5, 1, nullptr},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Taunts, ARandomTauntIsNeverANumberedOne) {
  Banner b(6, 6);
  // The fixed seed makes the 300 draws the same on every run.
  Random random(7);
  std::vector<int> seen(6, 0);
  for (int i = 0; i < 300; ++i) ++seen[static_cast<size_t>(b.taunts.RandomEntry(random))];
  EXPECT_EQ(seen[0] + seen[1] + seen[2], 0);
  EXPECT_GT(seen[3], 0);
  EXPECT_GT(seen[5], 0) << "the last entry too";
}

TEST(Taunts, PickupBannersFlashWithoutAVoiceAndFade) {
  Banner b(4, 4);
  b.taunts.ShowHealth();
  EXPECT_EQ(b.image->sprite(), "health");
  EXPECT_FLOAT_EQ(b.image->color().a, 1);
  b.taunts.ShowGun();
  EXPECT_EQ(b.image->sprite(), "gun");
  EXPECT_EQ(b.plays(), 0);
  // Just past the 1.2 s that the half-second and the fade take together.
  b.t.Advance(1.3);
  EXPECT_FLOAT_EQ(b.image->color().a, 0) << "faded 0.7 s after its half-second";
}

}  // namespace
