#pragma once
#include <string>

// The window's size and full-screen choice, kept in the data folder between runs (window.json).
// A missing file means the defaults; a damaged one is said once and ignored.
struct WindowPrefs {
  static constexpr int kMinSize = 320, kMaxSize = 16384;
  int width = 1280, height = 720;
  bool fullscreen = false;

  static WindowPrefs Load(const std::string& path);
  // False, after a log line, when the file cannot be written; the game plays on regardless.
  bool Save(const std::string& path) const;
};
