#pragma once
#include <string>
#include <string_view>

// The addresses the menus open: this game's store page, the publisher's other games and the
// privacy policy. They are configuration, read from the run's settings (ApplicationOptions::
// settings, which the command line and tests fill):
//   "links.appId"          the store's application identifier of this game
//   "links.publisher"      the store's publisher account (else the ad configuration's Account_Name)
//   "links.privacyPolicy"  the privacy-policy web page
// A setting left empty opens nothing and says which one to set. Links go through
// AppServices, which opens only web and store addresses.
class MenuLinks {
 public:
  static constexpr const char* kAppIdSetting = "links.appId";
  static constexpr const char* kPublisherSetting = "links.publisher";
  static constexpr const char* kPrivacySetting = "links.privacyPolicy";

  static std::string Setting(std::string_view name);
  static std::string StorePage();      // "" when no identifier is configured
  static std::string PublisherApps();  // "" when no account is configured
  static bool OpenStorePage();
  static bool OpenPublisherApps();
  static bool OpenPrivacyPolicy();
  // Opens an address a button passes; `what` names it in the log.
  static bool Open(const std::string& address, std::string_view what);

  // Characters a store query may carry unescaped; others are percent-encoded.
  static std::string QueryEscaped(std::string_view text);
};
