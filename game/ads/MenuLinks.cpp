/*
 * Builds the menu addresses from the run's settings and opens them through the application
 * services. The Open... operations for the three configured links pass through OpenConfigured,
 * which stops at an empty address and logs the setting to fill in. An empty string therefore means
 * "not configured" throughout.
 */
#include "game/ads/MenuLinks.h"

#include <cctype>
#include <cstdio>

#include "engine/app/App.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/ads/AdIDs.h"

using eng::Log;
using eng::LogLevel;

// No running application, an absent setting and an empty one all give the same empty result.
std::string MenuLinks::Setting(std::string_view name) {
  eng::Application* app = eng::Application::TryCurrent();
  if (!app) return {};
  auto it = app->options().settings.find(std::string(name));
  return it == app->options().settings.end() ? std::string() : it->second;
}

std::string MenuLinks::QueryEscaped(std::string_view text) {
  std::string out;
  // Reading bytes as unsigned keeps std::isalnum within its valid range. Escaping goes byte by
  // byte: "pub:My Games" becomes "pub%3AMy%20Games".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      // Room for the percent sign, two hex digits and the terminating zero.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string MenuLinks::StorePage() {
  const std::string id = Setting(kAppIdSetting);
  return id.empty() ? std::string() : "https://play.google.com/store/apps/details?id=" + QueryEscaped(id);
}

std::string MenuLinks::PublisherApps() {
  std::string account = Setting(kPublisherSetting);
  // The setting wins; Account_Name is read only when the setting is empty and the optional holds a
  // value.
  if (account.empty() && AdIDs::Account_Name) account = *AdIDs::Account_Name;
  return account.empty() ? std::string()
                         : "https://play.google.com/store/search?q=" + QueryEscaped("pub:" + account) + "&c=apps";
}

namespace {

bool OpenConfigured(const std::string& address, const char* what, const char* setting) {
  if (address.empty()) {
    Log::Line(LogLevel::Warning, "menu: no address for ", what, " is configured (setting \"", setting,
              "\"); nothing opened");
    return false;
  }
  return MenuLinks::Open(address, what);
}

}  // namespace

bool MenuLinks::OpenStorePage() { return OpenConfigured(StorePage(), "the store page", kAppIdSetting); }
bool MenuLinks::OpenPublisherApps() {
  return OpenConfigured(PublisherApps(), "the publisher's games", kPublisherSetting);
}
bool MenuLinks::OpenPrivacyPolicy() {
  return OpenConfigured(Setting(kPrivacySetting), "the privacy policy", kPrivacySetting);
}

bool MenuLinks::Open(const std::string& address, std::string_view what) {
  const bool opened = eng::App::services().OpenURL(address);
  if (opened) Log::Line(LogLevel::Info, "menu: opening ", what);
  return opened;
}
