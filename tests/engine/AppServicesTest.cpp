/*
 * Checks what the game asks of the device it runs on: opening links, device facts, network state,
 * frame rate and quitting. Callers go through App::services(), and App::Use puts another
 * implementation behind it until the next TestApp starts again on the desktop one. The tests use a
 * double that records calls and returns values set by hand, and the desktop implementation, which
 * passes links to a separate launcher process. The desktop tests point its options at files and
 * scripts in the run's data folder, so they do not depend on the machine.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/DesktopAppServices.h"
#include "engine/app/TestAppServices.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace fs = std::filesystem;

TEST(AppServicesTest, OpenURLOpensOnlyWebAndStoreLinks) {
  struct Case {
    std::string url;
    bool opens;
  };
  // A link needs an accepted scheme in any letter case, then "//" and a host that is not empty.
  // Spaces, control characters and bytes outside ASCII refuse it, even after a good beginning. The
  // case with a zero byte gives its length, 19 + 2 = 21, because a plain literal would end at the
  // zero and leave a valid link.
  const std::vector<Case> cases = {
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"market://details?id=com.studio.strikehound", true},
      {"itms-apps://itunes.apple.com/app/id123456789", true},
      // Harmless once no shell sees it; it is a query string like any other.
      {"https://example.com/?q=$(reboot);rm%20-rf", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"/usr/bin/xterm", false},
      {"example.com", false},
      {"ftp://example.com/file", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"data:text/html,<script>alert(1)</script>", false},
      {"https:example.com", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"--help https://example.com", false},
      {" https://example.com", false},
      {"https://exa mple.com", false},
      {"https://example.com\n--version", false},
      {std::string("https://example.com\0x", 21), false},
      {"https://example.com/\x1b[31m", false},
      {"https://ex\xc3\xa4mple.com", false},
  };
  TestApp t;
  auto& device = App::Use<TestAppServices>();
  std::vector<std::string> opened, refused;
  // The static check and the call itself must agree on every link. The expected lists are built in
  // the same order as the calls, since the double keeps that order.
  for (const Case& c : cases) {
    EXPECT_EQ(App::services().OpenURL(c.url), c.opens) << "'" << c.url << "'";
    EXPECT_EQ(AppServices::IsOpenableUrl(c.url), c.opens) << "'" << c.url << "'";
    (c.opens ? opened : refused).push_back(c.url);
  }
  EXPECT_EQ(device.openedLinks(), opened);
  EXPECT_EQ(device.refusedLinks(), refused);
  // One line for each refusal by OpenURL. IsOpenableUrl saw the same links and added none.
  EXPECT_EQ(t.CountLogged("OpenURL refused"), static_cast<int>(refused.size()));
  // The line break in the link comes out as the four characters \x0A, so a link cannot begin a log
  // line of its own.
  EXPECT_TRUE(t.Logged({"OpenURL refused 'https://example.com\\x0A--version'"}))
      << "a refused link is logged on one line";
}

TEST(AppServicesTest, TestDoubleTakesEveryValueAndCountsQuits) {
  TestApp t;
  auto& device = App::Use<TestAppServices>();
  device.SetDeviceName("Pixel of Ana");
  device.SetDeviceModel("Pixel 7");
  device.SetSystemMemorySize(8192);
  device.SetGraphicsDeviceName("Mali-G710");
  device.SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
  // The same object as device, now seen through the interface that game code uses.
  AppServices& app = App::services();
  app.SetTargetFrameRate(60);
  app.SetSleepTimeout(SleepTimeout::NeverSleep);
  app.SetOrientation(ScreenOrientation::LandscapeRight);
  app.Quit();
  app.Quit();

  EXPECT_EQ(app.deviceName(), "Pixel of Ana");
  EXPECT_EQ(app.deviceModel(), "Pixel 7");
  EXPECT_EQ(app.systemMemorySize(), 8192);
  EXPECT_EQ(app.graphicsDeviceName(), "Mali-G710");
  EXPECT_EQ(app.internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(app.targetFrameRate(), 60);
  EXPECT_EQ(app.sleepTimeout(), SleepTimeout::NeverSleep);
  EXPECT_EQ(app.orientation(), ScreenOrientation::LandscapeRight);
  EXPECT_EQ(device.quitRequests(), 2);
  EXPECT_FALSE(t.app().quitRequested()) << "the double only counts";
}

// The simulated networks take the device offline through the override; clearing it gives
// the device's own answer back, on the desktop and in the double alike.
TEST(AppServicesTest, AReachabilityOverrideWinsUntilCleared) {
  testing_support::TestApp t;
  std::vector<std::unique_ptr<AppServices>> kinds;
  kinds.push_back(std::make_unique<TestAppServices>());
  kinds.push_back(std::make_unique<DesktopAppServices>());
  for (auto& services : kinds) {
    // Read before an override is set, because the desktop's own answer depends on the machine and
    // cannot be written down here.
    const NetworkReachability own = services->internetReachability();
    services->SetReachabilityOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(services->internetReachability(), NetworkReachability::NotReachable);
    services->SetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(services->internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    // An empty optional clears the override, which is different from overriding with NotReachable.
    services->SetReachabilityOverride(std::nullopt);
    EXPECT_EQ(services->internetReachability(), own);
  }
}

TEST(AppServicesTest, TargetFrameRateTakesMinusOneOrAPositiveRate) {
  TestApp t;
  AppServices& app = App::Use<TestAppServices>();
  // The pairs run in order on one object, and a refused value leaves the last good one: 0 comes
  // after -1 and reads -1, -5 comes after 120 and reads 120. Those two are the two logged lines.
  for (auto [set, read] : std::vector<std::pair<int, int>>{{30, 30}, {-1, -1}, {0, -1}, {120, 120}, {-5, 120}})
    {
      app.SetTargetFrameRate(set);
      EXPECT_EQ(app.targetFrameRate(), read) << "set " << set;
    }
  EXPECT_EQ(t.CountLogged("target frame rate"), 2);
}

TEST(AppServicesTest, EveryRunStartsOnTheDesktopServices) {
  {
    TestApp t;
    EXPECT_NE(dynamic_cast<DesktopAppServices*>(&App::services()), nullptr);
    App::Use<TestAppServices>();
    EXPECT_NE(dynamic_cast<TestAppServices*>(&App::services()), nullptr);
  }
  // The first app has ended with its block, so this one shows that the double chosen there does
  // not carry over.
  TestApp t;
  EXPECT_NE(dynamic_cast<DesktopAppServices*>(&App::services()), nullptr);
}

TEST(AppServicesTest, DesktopQuitStopsTheRun) {
  TestApp t;
  App::services().Quit();
  EXPECT_TRUE(t.app().quitRequested());
  // Taken after Quit, so an equal count later means that none of the five frames asked for was
  // run.
  const int64_t frames = Time::frameCount();
  t.Frames(5);
  EXPECT_EQ(Time::frameCount(), frames);
}

namespace {

// Stands in for xdg-open: writes how many arguments it got, then each on its own line.
std::string FakeLauncher(const std::string& dir) {
  const std::string path = dir + "/fake-open";
  // The quoted "$@" keeps each argument whole, and the braces send the count and the arguments to
  // one file. A link split at a space or semicolon would show up as a count above 1.
  std::ofstream(path) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"" << dir
                      << "/launched\"\n";
  // The desktop services start this file as a program, so it needs its execute permission.
  chmod(path.c_str(), 0755);
  return path;
}

}  // namespace

TEST(AppServicesTest, DesktopHandsTheLinkToTheLauncherAsOneArgument) {
  TestApp t;
  DesktopAppServices::Options options;
  options.launcher = FakeLauncher(t.dataDir());
  options.display = true;
  DesktopAppServices desktop(options);
  // Full of shell syntax on purpose: a shell would run touch and leave a file called pwned in the
  // working folder.
  const std::string url = "https://example.com/a?b=1;touch${IFS}pwned&c='$(id)'";
  ASSERT_TRUE(desktop.OpenURL(url));
  // Has to come before the read: the launcher is a process of its own, and its output is complete
  // only once it has ended.
  EXPECT_EQ(desktop.ReapLaunchers(true), 0u);
  std::ifstream in(t.dataDir() + "/launched");
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists("pwned"));
}

TEST(AppServicesTest, DesktopWithoutDisplayOnlyLogsTheLink) {
  TestApp t;
  DesktopAppServices::Options options;
  options.launcher = FakeLauncher(t.dataDir());
  options.display = false;
  DesktopAppServices desktop(options);
  // With no display the link still counts as opened, although the launcher is not started and only
  // the log tells of it.
  EXPECT_TRUE(desktop.OpenURL("https://example.com/store"));
  EXPECT_EQ(desktop.ReapLaunchers(true), 0u);
  EXPECT_FALSE(fs::exists(t.dataDir() + "/launched"));
  EXPECT_TRUE(t.Logged({"would have opened https://example.com/store"}));
}

TEST(AppServicesTest, DesktopMissingLauncherIsLogged) {
  TestApp t;
  DesktopAppServices::Options options;
  options.launcher = t.dataDir() + "/no-such-launcher";
  options.display = true;
  DesktopAppServices desktop(options);
  desktop.OpenURL("https://example.com");
  // The failure is looked for in the log only after the launcher has been reaped, and the result
  // of OpenURL is not relied on.
  desktop.ReapLaunchers(true);
  EXPECT_TRUE(t.Logged({"cannot open https://example.com"}));
}

TEST(AppServicesTest, DesktopDeviceFacts) {
  TestApp t;
  const std::string dir = t.dataDir();
  std::ofstream(dir + "/product_name") << "ThinkPad X1 Carbon\n";
  // MemTotal is not on the first line, so it has to be found by name. The size is given in kB and
  // read back in MB: 16303536 / 1024 is 15921 in whole numbers.
  std::ofstream(dir + "/meminfo") << "MemFree:  1000 kB\nMemTotal:       16303536 kB\n";
  DesktopAppServices::Options options;
  options.productNameFile = dir + "/product_name";
  options.meminfoFile = dir + "/meminfo";
  DesktopAppServices desktop(options);
  EXPECT_EQ(desktop.deviceModel(), "ThinkPad X1 Carbon");
  EXPECT_EQ(desktop.systemMemorySize(), 16303536 / 1024);
  EXPECT_FALSE(desktop.deviceName().empty());
  // The graphics name is not read from the machine. It stays "headless" until it is set.
  EXPECT_EQ(desktop.graphicsDeviceName(), "headless");
  desktop.SetGraphicsDeviceName("Mesa Intel(R) Xe Graphics");
  EXPECT_EQ(desktop.graphicsDeviceName(), "Mesa Intel(R) Xe Graphics");

  // Unreadable files: the model falls back to the machine type, memory to sysconf.
  options.productNameFile = dir + "/missing";
  options.meminfoFile = dir + "/missing";
  // A second object is needed because the options are handed over on construction.
  DesktopAppServices bare(options);
  EXPECT_FALSE(bare.deviceModel().empty());
  EXPECT_GT(bare.systemMemorySize(), 0);
}
