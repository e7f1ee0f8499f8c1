#pragma once
#include <optional>
#include <string>
#include <vector>

// Everything the ad and analytics code is configured by, for the whole run: ad-unit
// identifiers (unset until the ad configuration is read), placement switches (true turns a
// placement off), ad-type switches (true allows), pacing constants and the flags the ad
// controllers coordinate through. Nothing here is saved; every run starts from these.
class AdIDs {
 public:
  // Identifiers; empty until the ad configuration document has been read.
  static inline std::optional<std::string> InterstitialAdUnitId, RewardedAdUnitId, BannerAdUnitId,
      MRecAdUnitId, AppOpenAdUnitId, ApplovinKey, Admobbanner1, Admobbanner21, AdmobRec1, AdmobInt,
      AdmobVd, AppOpen1, Account_Name, AdbDv, AdQtDv, icon_linkKey, fullinters_linkKey;

  // Pacing.
  static inline int Time_IntAd = 15;
  static inline int Time_OpnAd = 200;
  static inline int Num_OpnAd = 3;
  static inline std::string Admob_RfTM1 = "54";

  // Placement switches: true turns the placement off.
  static inline bool checkFull_Exit = false;
  static inline bool checkFull_Pause = false;
  static inline bool checkFull_LevelMain = false;
  static inline bool checkFull_SuccessFail = false;
  static inline bool checkFull_GP = false;

  // Ad-type and banner switches: true allows.
  static inline bool checkbanner = true;
  static inline bool checkbanner1 = true;
  static inline bool checkbig_banner = true;
  static inline bool Check_AB = true;
  static inline bool checkbanner_st1 = true;
  static inline bool checkbanner_st2 = true;
  static inline bool checkbanner_st = true;
  static inline bool Check_AD_Int = true;
  static inline bool Check_AD_Int_Admb = true;
  static inline bool Check_AD_Vd = true;
  static inline bool Check_AD_Vd_Admb = true;
  static inline bool checkopen_ad = true;
  static inline bool checkopen_ad1 = true;
  static inline bool checkopen_ad_B_hide = true;

  // Coordination flags.
  static inline bool AdmbOnly = false;
  static inline bool AdmbOnlyNew = false;
  static inline bool Check_FocusAd = false;
  // The analytics switch: gated events are sent only while it is true.
  static inline bool Check_Firebase = false;
  static inline bool Check_XML = false;
  // Verbose diagnostic lines are written only while it is true.
  static inline bool DebugLogs = false;
  static inline bool AdbDvLogs = false;
  static inline bool Check_TwogbRam = false;
  static inline bool Once_SBan = false;
  static inline bool Once_Mrec = false;
  static inline bool Check_BanPosTop = false;
  static inline bool Check_BanPosBottom = false;
  static inline bool checkinter_connect = false;

  // House cross-promotion state.
  static inline bool checkAdIcon = false, icon_firstload = false, fullinters_firstload = false,
                     icon_iterate = false, icon_loadercheck = false, fullinters_iterate = false,
                     fullinters_loadercheck = false, is_ParsingDone = false;
  static inline std::vector<std::string> Iconlist, FullInst_list;

  // Back to the defaults above, as at process start.
  static void ResetToDefaults();

  // The model fragments of a comma-separated device list (AdbDv, AdQtDv), trimmed. Empty
  // and blank entries are left out: a trailing comma must not name a fragment that every
  // model contains.
  static std::vector<std::string> DeviceFragments(const std::optional<std::string>& list);
};

// One entry of the configured interstitial network order.
struct AdOrderData {
  int AdOrder = 0;
  std::string AdOrderName;
  int AdNumber = 0;
  AdOrderData(int order, std::string name, int number)
      : AdOrder(order), AdOrderName(std::move(name)), AdNumber(number) {}
};
