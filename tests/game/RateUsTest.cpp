// The rating prompt and the local in-app review flow: which ratings close the prompt for good,
// how poor ratings count within a run, and the review flow's steps and errors.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "game/ads/AdIDs.h"
#include "game/device/RateUs.h"
#include "game/shared/SavedState.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

struct Prompt : ::testing::Test {
  TestApp t;
  RateUs* r = nullptr;
  GameObject* panel = nullptr;
  std::vector<GameObject*> stars;

  void SetUp() override { Build(); }
  void Build() {
    stars.clear();
    panel = GameObject::Create("RateUs_Panel");
    panel->SetActive(false);
    GameObject* host = GameObject::Create("Rater");
    r = host->AddComponent<RateUs>();
    for (int i = 0; i < 5; ++i) {
      stars.push_back(GameObject::Create("Star" + std::to_string(i)));
      r->stars.push_back(stars.back());
    }
    r->RateUs_Panel = panel;
    t.Frames(1);
  }
  void WriteServices(const std::string& text) { std::ofstream(t.dataDir() + "/services.json") << text; }
  void Rate(int index) {
    r->ShowRateUsPanel();
    r->RateUsStart(index);
    t.Advance(1.05);
  }
};

TEST_F(Prompt, ShowingHidesTheStarsAndTappingLightsThemUpToTheOneTapped) {
  r->ShowRateUsPanel();
  EXPECT_TRUE(panel->activeSelf());
  for (GameObject* s : stars) EXPECT_FALSE(s->activeSelf());
  r->RateUsStart(3);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(stars[i]->activeSelf(), i <= 3) << i;
  t.Advance(0.9);
  EXPECT_TRUE(panel->activeSelf()) << "the panel stays a real second";
  t.Advance(0.2);
  EXPECT_FALSE(panel->activeSelf());
}

struct RatingCase {
  const char* name;
  int index;
  bool good;
};
const RatingCase kRatings[] = {{"IndexTwoIsPoor", 2, false}, {"IndexThreeIsGood", 3, true}, {"IndexZeroIsPoor", 0, false},
                               {"IndexFourIsGood", 4, true}};

struct Ratings : Prompt, ::testing::WithParamInterface<RatingCase> {};

TEST_P(Ratings, AGoodOneEndsThePromptAndOpensTheReviewFlowAPoorOneCounts) {
  const RatingCase& c = GetParam();
  Rate(c.index);
  EXPECT_EQ(r->rate, c.good);
  EXPECT_TRUE(t.Logged({c.good ? "User gave 3 or more stars" : "User gave less than 3"}));
  EXPECT_EQ(SavedState::Get(savekeys::Rateus), c.good ? 1 : 0);
  EXPECT_EQ(RateUs::countrate, c.good ? 0 : 1);
  EXPECT_EQ(t.CountLogged("RateUsCall1"), c.good ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Stars, Ratings, ::testing::ValuesIn(kRatings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Prompt, TwoPoorRatingsInOneRunEndThePrompt) {
  Rate(1);
  EXPECT_EQ(SavedState::Get(savekeys::Rateus), 0);
  Rate(2);
  EXPECT_EQ(SavedState::Get(savekeys::Rateus), 1);
  AdIDs::DebugLogs = true;
  r->ShowRateUsPanel();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(t.Logged({"Ratereturn"}));
  AdIDs::DebugLogs = false;
}

TEST_F(Prompt, OnePoorRatingInEachOfTwoRunsDoesNot) {
  Rate(1);
  t.Restart();
  Build();
  EXPECT_EQ(RateUs::countrate, 0);
  Rate(1);
  EXPECT_EQ(SavedState::Get(savekeys::Rateus), 0);
  r->ShowRateUsPanel();
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(Prompt, TheReviewFlowRunsItsStepsAndASecondCallMeanwhileOnlyLogs) {
  WriteServices(R"({"device": {"review": {"latency": 0.5}}})");
  r->OnRateUS();
  EXPECT_TRUE(r->reviewFlowRunning());
  r->OnRateUS();
  t.Advance(0.2);
  r->OnRateUS();
  EXPECT_EQ(t.CountLogged("RateUsCall0"), 3);
  EXPECT_EQ(t.CountLogged("RateUsCall1"), 1);
  EXPECT_FALSE(t.Logged({"RateUsCall2"}));
  t.Advance(0.4);
  EXPECT_TRUE(t.Logged({"RateUsCall3"}));
  EXPECT_TRUE(r->reviewFlowRunning());
  t.Advance(0.6);
  EXPECT_TRUE(t.Logged({"[Review] Review flow completed."}));
  EXPECT_FALSE(r->reviewFlowRunning());
  r->OnRateUS();
  EXPECT_EQ(t.CountLogged("RateUsCall1"), 2) << "a finished flow can run again";
}

struct ReviewErrorCase {
  const char* name;
  const char* services;
  const char* warning;  // empty: the flow succeeds
  bool launched;
};
const ReviewErrorCase kReviewErrors[] = {
    {"NoErrors", R"({"device": {"review": {}}})", "", true},
    {"RequestFails", R"({"device": {"review": {"requestError": "PlayStoreNotFound"}}})",
     "[Review] RequestReviewFlow failed: PlayStoreNotFound", false},
    {"LaunchFails", R"({"device": {"review": {"launchError": "ErrorLaunchingFlow"}}})",
     "[Review] LaunchReviewFlow failed: ErrorLaunchingFlow", true},
    {"AnUnknownNameStillFailsTheStep", R"({"device": {"review": {"requestError": "Nope"}}})",
     "[Review] RequestReviewFlow failed: ErrorRequestingFlow", false},
};

struct ReviewErrors : Prompt, ::testing::WithParamInterface<ReviewErrorCase> {};

TEST_P(ReviewErrors, AreWarningsAndEndTheFlow) {
  const ReviewErrorCase& c = GetParam();
  WriteServices(c.services);
  r->OnRateUS();
  t.Advance(1.5);
  EXPECT_FALSE(r->reviewFlowRunning());
  if (*c.warning) EXPECT_TRUE(t.Logged({c.warning}));
  else EXPECT_FALSE(t.Logged({"failed:"}));
  EXPECT_EQ(t.Logged({"RateUsCall3"}), c.launched);
  EXPECT_EQ(t.Logged({"[Review] Review flow completed."}), c.launched);
}

INSTANTIATE_TEST_SUITE_P(Store, ReviewErrors, ::testing::ValuesIn(kReviewErrors),
                         [](const auto& info) { return std::string(info.param.name); });

// As a player meets it: home in the lobby after a campaign win, on the persistent object's panel.
TEST(RateUsInLobby, ComesHomeAfterACampaignWinAndAFourStarTapOpensTheReview) {
  TestApp t;
  ASSERT_TRUE(Prefabs::Instantiate("Connectivity"));
  ASSERT_TRUE(SceneManager::LoadNow("LobbyScene"));
  t.Frames(2);
  ASSERT_TRUE(RateUs::instance);
  GameObject* panel = RateUs::instance->RateUs_Panel.get();
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->activeSelf()) << "the first lobby of a run only takes note";
  ASSERT_TRUE(SceneManager::LoadNow("LobbyScene"));
  t.Frames(2);
  EXPECT_FALSE(panel->activeSelf()) << "no win since";
  SavedState::Set(savekeys::ObjectiveHandler, SavedState::Get(savekeys::ObjectiveHandler) + 1);
  ASSERT_TRUE(SceneManager::LoadNow("LobbyScene"));
  t.Frames(2);
  ASSERT_TRUE(panel->activeSelf());
  EXPECT_TRUE(UI::ClickObject("Connectivity/Overlays/RateUs_Panel/Frame/Star4"));
  t.Advance(2);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(SavedState::Get(savekeys::Rateus), 1);
  EXPECT_TRUE(t.Logged({"[Review] Review flow completed."}));
}

}  // namespace
