#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/ads/Adscaller.h"

namespace svc {
class BannerView;
class InterstitialAd;
class RewardedAd;
struct AdValue;
struct ResponseInfo;
}  // namespace svc

// The AdMob controller, next to Adscaller on the persistent ad-controller object. It owns
// the game's first-choice banners: slot 1 (bottom right), slot 2 (top) and the medium
// rectangle (bottom left), each replaced after Admob_RfTM1 seconds of time on screen; when
// slot 2 or the rectangle first fails, MAX's banner or rectangle is brought in instead. Its
// interstitial and rewarded video serve AdMob-only mode.
class AdmobMedAdscaller : public eng::Component {
  ENG_COMPONENT(AdmobMedAdscaller)

 public:
  static inline eng::Ref<AdmobMedAdscaller> Instance;
  static inline std::shared_ptr<svc::BannerView> bannerView1, bannerView2, bannerRec1;
  static inline std::shared_ptr<svc::InterstitialAd> interstitial;
  static inline std::shared_ptr<svc::RewardedAd> rewardedvideo;

  // Slot 1.
  bool checkisbanner1 = false, checkingbanad1 = false, banner1show = true, indx1 = true, Cr_Check1 = true;
  int rf_time1 = 52, cr_time1 = 0, st_time1 = 0;
  bool OneTime_SB1 = false;
  // Slot 2.
  bool checkisbanner2 = false, checkingbanad2 = false, banner2show = true, indx2 = true, Cr_Check2 = true;
  int rf_time2 = 52, cr_time2 = 0, st_time2 = 0;
  bool oncebnacall = true;
  // Medium rectangle.
  bool checkisrectangle1 = false, checkingrecad1 = false, Mrec2show = true, mindx = true, mCr_Check = true;
  int mrf_time = 52, mcr_time = 0, mst_time = 0;
  bool onceMrecCall = true;
  // Full-screen ads.
  bool checkisinterstitial = false, checking_interstitial = true;
  bool checkisvideo = false, checking_video = true;

  void Awake() override;
  void OnDestroy() override;

  void request_admob_smartbanner1();
  void show_admob_smartbanner1();
  void show_smartbanner1() { show_admob_smartbanner1(); }
  void hide_admob_smartbanner1();
  void hide_smartbanner1();
  void ST_BanInterval1();
  void End_BanInterval1();
  eng::Routine Cal_BanInterval1();
  void Ban_Destroy1();
  void bannerposbottomright();
  void bannerpostopright();

  void request_admob_smartbanner2();
  void show_admob_smartbanner2();
  void show_smartbanner2() { show_admob_smartbanner2(); }
  void hide_admob_smartbanner2();
  void hide_smartbanner2();
  void ST_BanInterval2();
  void End_BanInterval2();
  eng::Routine Cal_BanInterval2();
  void Ban_Destroy2();
  void bannerposbottomright2();
  void bannerpostopright2();

  void request_admob_mediumrectangle1();
  void show_admob_mediumrectangle1();
  void hide_admob_mediumrectangle1();
  void ST_MBanInterval1();
  void End_MBanInterval1();
  eng::Routine Cal_MBanInterval1();
  void MBan_Destroy1();

  void RequestInterstitial_MN();
  void show_AdmobInsterstitial_MNF();
  void RequestVideo();
  // True when the loaded video went on screen; its reward comes through the dispatcher.
  bool show_AdmobVideo();

  void ForceBannerToTop();
  void ForceBannerToBottom();
  void DestroyAllAdMobAds();

  // The revenue report of AdMob's paid events ("BANNER", "AppOpen"): small amounts are
  // summed under "tROAS" + the format until they reach 0.01, then sent as one event.
  static void PaidAdAnalytics(const std::string& adString, const svc::ResponseInfo& response,
                              const svc::AdValue& value);
  static Adscaller::AdType GetSolarAdType(const std::string& adFormat);
  static std::string getAdValue(const std::string& str);
  static void setAdValue(const std::string& str, const std::string& val);

 private:
  enum Slot { kSlot1, kSlot2, kRec, kSlots };
  // The named fields of one slot, so the three slots share their rules.
  struct SlotState {
    bool& loaded;
    bool& inFlight;
    bool& wanted;
    bool& running;
    bool& noRoutine;
    int& period;
    int& counting;
    int& kept;
  };
  SlotState S(Slot slot);
  std::shared_ptr<svc::BannerView>& View(Slot slot);
  bool Enabled(Slot slot) const;
  const char* RoutineName(Slot slot) const;

  void OnSdkReady();
  void Request(Slot slot);
  void Hide(Slot slot);
  void Arm(Slot slot);
  void Stop(Slot slot);
  eng::Routine Refresh(Slot slot);
  void Recycle(Slot slot);
  void OnLoaded(Slot slot, const svc::BannerView* view);
  void OnFailed(Slot slot, const svc::BannerView* view, const std::string& message);
  void OnOpened(Slot slot, const svc::BannerView* view);
  void OnClosed(Slot slot, const svc::BannerView* view);
  void MoveSlot2(bool top);

  eng::RoutineId refresh_[kSlots] = {};
};
