#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"

namespace {

// A store of the size a player's save grows to: about 200 keys of every type.
struct FilledStore {
  std::string dir;
  std::unique_ptr<eng::PrefsStore> store;
  std::vector<std::string> keys;

  FilledStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sh-prefs-bench-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    store = std::make_unique<eng::PrefsStore>(dir + "/prefs.db");
    for (int i = 0; i < 200; ++i) {
      keys.push_back("Level" + std::to_string(i) + "Stars");
      if (i % 3 == 0) store->SetInt(keys.back(), i);
      else if (i % 3 == 1) store->SetFloat(keys.back(), i * 0.5f);
      else store->SetString(keys.back(), "unlocked");
    }
    store->Save();
  }
  ~FilledStore() {
    store.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_PrefsStoreGetInt(benchmark::State& state) {
  FilledStore f;
  const std::string& key = f.keys[99];  // an int key
  for (auto _ : state) benchmark::DoNotOptimize(f.store->GetInt(key, -1));
}
BENCHMARK(BM_PrefsStoreGetInt);

// What a script pays: the static call with a literal key, through the running application.
void BM_PrefsGetIntFromScript(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "sh-prefs-bench-XXXXXX").string();
  std::string dir = mkdtemp(pattern.data());
  eng::Log::SetConsole(false);
  {
    eng::Application app(eng::ApplicationOptions{.dataDir = dir, .logToFile = false});
    for (int i = 0; i < 200; ++i) eng::Prefs::SetInt("Level" + std::to_string(i) + "Stars", i);
    eng::Prefs::SetInt("TotalEarning", 1250);
    app.Frame();
    for (auto _ : state) benchmark::DoNotOptimize(eng::Prefs::GetInt("TotalEarning", 0));
  }
  eng::Log::SetConsole(true);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_PrefsGetIntFromScript);

// The end-of-frame commit after a frame that changed 10 keys.
void BM_PrefsCommitTenDirtyKeys(benchmark::State& state) {
  FilledStore f;
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < 10; ++i) f.store->SetInt(f.keys[i * 3], round);
    if (!f.store->Commit()) state.SkipWithError("commit failed");
  }
}
BENCHMARK(BM_PrefsCommitTenDirtyKeys)->Unit(benchmark::kMicrosecond);

// What a start pays for the store: lock, check with the log applied, load 200 keys, trial
// write, close.
void BM_PrefsOpenSavedStore(benchmark::State& state) {
  FilledStore f;
  const std::string path = f.store->path();
  f.store.reset();
  for (auto _ : state) {
    eng::PrefsStore store(path);
    if (store.Keys().size() != f.keys.size()) state.SkipWithError("keys missing");
  }
}
BENCHMARK(BM_PrefsOpenSavedStore)->Unit(benchmark::kMicrosecond);

}  // namespace
