/*
 * Ties a store's attachment to Prefs to the module's lifetime.
 */
#include "engine/prefs/PrefsModule.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/prefs/Prefs.h"

namespace eng {

ENG_REGISTER_MODULE(PrefsModule);

PrefsModule::PrefsModule(Application& app)
    : store_((std::filesystem::path(app.dataDir()) / "prefs.db").string()) {
  Prefs::Attach(&store_);
}

PrefsModule::~PrefsModule() {
  store_.Commit();
  // store_ is destroyed after this body, so the shared pointer must go first.
  Prefs::Detach(&store_);
}

void PrefsModule::OnEndOfFrame() { store_.Commit(); }

}  // namespace eng
