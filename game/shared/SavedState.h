#pragma once
#include <string>

#include "game/shared/SaveKeys.h"

// Reads and writes the saved state through the key catalogue. Reading never creates a key.
class SavedState {
 public:
  static int Get(const savekeys::IntKey& key);
  static int Get(const savekeys::IntKey& key, int fallback);
  static float Get(const savekeys::FloatKey& key);
  static std::string Get(const savekeys::StringKey& key);
  static void Set(const savekeys::IntKey& key, int value);
  static void Set(const savekeys::FloatKey& key, float value);
  static void Set(const savekeys::StringKey& key, const std::string& value);
  static bool Has(const savekeys::StringKey& key);
  static bool Has(const savekeys::IntKey& key);
  static bool Has(const savekeys::FloatKey& key);
  // Adds to an int key and stores the sum, held at the int range: a tampered or very rich
  // store must not wrap round. The first clip of each key in a run is logged. Returns
  // what was stored.
  static int Add(const savekeys::IntKey& key, int delta);
  // a + b held at the int range.
  static int SaturatingAdd(int a, int b, bool* clipped = nullptr);
};
