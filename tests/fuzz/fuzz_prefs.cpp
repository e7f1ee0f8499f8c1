// The store's loader on any bytes: the input is the prefs.db file, and when it holds the
// marker below, what follows the marker is its prefs.db-wal (nothing before the marker: no
// prefs.db at all). The store opens them, is read and written like the game does, and
// closes; what it says it kept must be there when it opens again.
#include <stdlib.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace {

constexpr std::string_view kMarker = "\n--prefs.db-wal--\n";

const std::string& Folder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "sh-fuzz-prefs-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    if (!made) __builtin_trap();
    return std::string(made);
  }();
  return folder;
}

void Empty(const std::string& folder) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    std::filesystem::remove_all(entry.path(), ec);
}

void Write(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // SH_FUZZ_LOG=1 shows what the store says about one input.
  eng::Log::SetConsole(getenv("SH_FUZZ_LOG") != nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string& folder = Folder();
  Empty(folder);
  const std::string db = folder + "/prefs.db";
  const size_t split = input.find(kMarker);
  const std::string_view main = input.substr(0, split);
  if (split == std::string_view::npos || !main.empty()) Write(db, main);
  if (split != std::string_view::npos) Write(db + "-wal", input.substr(split + kMarker.size()));

  int written = 0;
  bool kept = false;
  {
    eng::PrefsStore store(db);
    int earned = store.GetInt("TotalEarning", 0);
    store.GetFloat("Sensitivity", 1.0f);
    store.GetString("PlayerName", "Hound");
    for (const std::string& key : store.Keys())
      if (store.TypeOf(key) == eng::PrefType::None || !store.HasKey(key)) __builtin_trap();
    written = earned == INT_MAX ? 0 : earned + 1;
    store.SetInt("TotalEarning", written);
    store.SetString("PlayerName", "Hound");
    kept = store.persistent() && store.Commit();
  }
  if (kept) {
    eng::PrefsStore again(db);
    if (again.GetInt("TotalEarning", written - 1) != written || again.GetString("PlayerName") != "Hound")
      __builtin_trap();
  }
  return 0;
}
