#include "game/ads/AdIDs.h"

#include "engine/core/Statics.h"

void AdIDs::ResetToDefaults() {
  for (auto* id : {&InterstitialAdUnitId, &RewardedAdUnitId, &BannerAdUnitId, &MRecAdUnitId, &AppOpenAdUnitId,
                   &ApplovinKey, &Admobbanner1, &Admobbanner21, &AdmobRec1, &AdmobInt, &AdmobVd, &AppOpen1,
                   &Account_Name, &AdbDv, &AdQtDv, &icon_linkKey, &fullinters_linkKey})
    id->reset();
  Time_IntAd = 15;
  Time_OpnAd = 200;
  Num_OpnAd = 3;
  Admob_RfTM1 = "54";
  checkFull_Exit = checkFull_Pause = checkFull_LevelMain = checkFull_SuccessFail = checkFull_GP = false;
  checkbanner = checkbanner1 = checkbig_banner = Check_AB = checkbanner_st1 = checkbanner_st2 = checkbanner_st = true;
  Check_AD_Int = Check_AD_Int_Admb = Check_AD_Vd = Check_AD_Vd_Admb = true;
  checkopen_ad = checkopen_ad1 = checkopen_ad_B_hide = true;
  AdmbOnly = AdmbOnlyNew = Check_FocusAd = Check_Firebase = Check_XML = DebugLogs = AdbDvLogs = false;
  Check_TwogbRam = Once_SBan = Once_Mrec = Check_BanPosTop = Check_BanPosBottom = checkinter_connect = false;
  checkAdIcon = icon_firstload = fullinters_firstload = icon_iterate = icon_loadercheck = false;
  fullinters_iterate = fullinters_loadercheck = is_ParsingDone = false;
  Iconlist.clear();
  FullInst_list.clear();
}

static const bool resetAdIDs = eng::Statics::OnReset([] { AdIDs::ResetToDefaults(); });
