/*
 * Puts the ad configuration's static values back to their defaults and splits device lists into
 * trimmed fragments.
 */
#include "game/ads/AdIDs.h"

#include <cctype>

#include "game/shared/StartValues.h"

namespace {

// Every switch and identifier as the class initialises it, kept at start-up.
const std::function<void()> restoreAdIDs = StartValues::Restorer(
    AdIDs::InterstitialAdUnitId, AdIDs::RewardedAdUnitId, AdIDs::BannerAdUnitId, AdIDs::MRecAdUnitId,
    AdIDs::AppOpenAdUnitId, AdIDs::ApplovinKey, AdIDs::Admobbanner1, AdIDs::Admobbanner21, AdIDs::AdmobRec1,
    AdIDs::AdmobInt, AdIDs::AdmobVd, AdIDs::AppOpen1, AdIDs::Account_Name, AdIDs::AdbDv, AdIDs::AdQtDv,
    AdIDs::icon_linkKey, AdIDs::fullinters_linkKey, AdIDs::Time_IntAd, AdIDs::Time_OpnAd, AdIDs::Num_OpnAd,
    AdIDs::Admob_RfTM1, AdIDs::checkFull_Exit, AdIDs::checkFull_Pause, AdIDs::checkFull_LevelMain,
    AdIDs::checkFull_SuccessFail, AdIDs::checkFull_GP, AdIDs::checkbanner, AdIDs::checkbanner1,
    AdIDs::checkbig_banner, AdIDs::Check_AB, AdIDs::checkbanner_st1, AdIDs::checkbanner_st2, AdIDs::checkbanner_st,
    AdIDs::Check_AD_Int, AdIDs::Check_AD_Int_Admb, AdIDs::Check_AD_Vd, AdIDs::Check_AD_Vd_Admb, AdIDs::checkopen_ad,
    AdIDs::checkopen_ad1, AdIDs::checkopen_ad_B_hide, AdIDs::AdmbOnly, AdIDs::AdmbOnlyNew, AdIDs::Check_FocusAd,
    AdIDs::Check_Firebase, AdIDs::Check_XML, AdIDs::DebugLogs, AdIDs::AdbDvLogs, AdIDs::Check_TwogbRam,
    AdIDs::Once_SBan, AdIDs::Once_Mrec, AdIDs::Check_BanPosTop, AdIDs::Check_BanPosBottom, AdIDs::checkinter_connect,
    AdIDs::checkAdIcon, AdIDs::icon_firstload, AdIDs::fullinters_firstload, AdIDs::icon_iterate,
    AdIDs::icon_loadercheck, AdIDs::fullinters_iterate, AdIDs::fullinters_loadercheck, AdIDs::is_ParsingDone,
    AdIDs::Iconlist, AdIDs::FullInst_list);

// The statics outlive a run, so what one run's configuration document or controllers changed is
// undone here before the next.
const bool resetAdIDs = eng::Statics::OnReset([] { AdIDs::ResetToDefaults(); });

}  // namespace

// Restores just the members listed in restoreAdIDs: a new switch or identifier must be added there
// as well, or it keeps its last value across a reset.
void AdIDs::ResetToDefaults() { restoreAdIDs(); }

// An unset list gives no fragments. For example "abc, ,de," gives "abc" and "de": the blank second
// piece and the empty one after the last comma are dropped.
std::vector<std::string> AdIDs::DeviceFragments(const std::optional<std::string>& list) {
  std::vector<std::string> fragments;
  if (!list) return fragments;
  const std::string& text = *list;
  size_t start = 0;
  // With <= an empty piece after a trailing comma gets its own pass, which adds nothing.
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    // The piece is narrowed from both ends before it is copied; isspace needs the unsigned char
    // cast because negative values are undefined for it.
    size_t first = start, last = end;
    while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    if (last > first) fragments.push_back(text.substr(first, last - first));
    // Steps over the comma; after the last piece this is size + 1, which ends the loop.
    start = end + 1;
  }
  return fragments;
}
