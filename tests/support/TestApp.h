#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace testing_support {

// A fresh application run in a temporary data folder, removed afterwards, with every log
// line kept for assertions.
class TestApp {
 public:
  explicit TestApp(eng::ApplicationOptions options = {});
  ~TestApp();

  eng::Application& app() { return *app_; }
  const std::string& dataDir() const { return dataDir_; }
  const std::vector<std::string>& lines() const { return lines_; }
  // True when some log line contains every one of the fragments.
  bool Logged(std::initializer_list<std::string> fragments) const;
  int CountLogged(const std::string& fragment) const;
  void Advance(double seconds) { app_->Advance(seconds); }
  void Frames(int n) { app_->RunFrames(n); }

  // Ends this run and starts another on the same data folder (a restart of the game).
  void Restart();

 private:
  eng::ApplicationOptions options_;
  std::string dataDir_;
  bool ownsDir_ = false;
  std::unique_ptr<eng::Application> app_;
  std::vector<std::string> lines_;
  int sink_ = 0;
};

std::string MakeTempDir(const std::string& prefix = "sh-test-");

}  // namespace testing_support
