#pragma once
#include "engine/core/Module.h"
#include "engine/prefs/PrefsStore.h"

namespace eng {

// The preference store of one application run: opened from <data folder>/prefs.db when
// the run starts, committed at the end of every frame and when the run ends. While it
// lives, Prefs reaches this store.
class PrefsModule final : public Module {
 public:
  explicit PrefsModule(Application& app);
  ~PrefsModule() override;

  void OnEndOfFrame() override;
  PrefsStore& store() { return store_; }

 private:
  PrefsStore store_;
};

}  // namespace eng
