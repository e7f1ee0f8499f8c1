/*
 * Runs an application on a data folder for a test and records what it logs. The constructor makes
 * a folder if the options name none, and only such a folder is deleted at the end. The recorded
 * lines outlast Restart, so the searches cover all runs.
 */
#include "tests/support/TestApp.h"

#include <cstdlib>

#include "engine/core/Check.h"

namespace testing_support {

std::string MakeTempDir(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  char* made = mkdtemp(pattern.data());
  return made ? std::string(made) : std::string();
}

TestApp::TestApp(eng::ApplicationOptions options) : options_(std::move(options)) {
  // A broken engine invariant fails the test where it happens.
  eng::Check::SetFatal(true);
  if (options_.dataDir.empty()) {
    options_.dataDir = MakeTempDir();
    ownsDir_ = true;
  }
  dataDir_ = options_.dataDir;
  eng::Log::SetConsole(std::getenv("SH_TEST_LOG") != nullptr);
  // Added before the application exists, so that lines from its start are kept.
  sink_ = eng::Log::AddSink([this](eng::LogLevel, std::string_view text) { lines_.emplace_back(text); });
  app_ = std::make_unique<eng::Application>(options_);
}

TestApp::~TestApp() {
  // The application goes first, while the sink still records; the sink goes before lines_, which
  // it writes to.
  app_.reset();
  eng::Log::RemoveSink(sink_);
  eng::Log::SetConsole(true);
  if (ownsDir_) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

void TestApp::Restart() {
  // Without this the new application would be built while the old one still lived.
  app_.reset();
  app_ = std::make_unique<eng::Application>(options_);
}

bool TestApp::Logged(std::initializer_list<std::string> fragments) const {
  for (const std::string& line : lines_) {
    bool all = true;
    for (const std::string& f : fragments) all = all && line.find(f) != std::string::npos;
    if (all) return true;
  }
  return false;
}

int TestApp::CountLogged(const std::string& fragment) const {
  int n = 0;
  for (const std::string& line : lines_) n += line.find(fragment) != std::string::npos;
  return n;
}

}  // namespace testing_support
