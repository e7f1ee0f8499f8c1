#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The first scene: a timed run of splash images while the ad side starts, held still
// (time scale 0) while the consent service waits for the player's answer, then the main
// menu. The images fade through their animators' "fadeout" and "fadein" triggers.
class StartImagecontroller : public eng::Component {
  ENG_COMPONENT(StartImagecontroller)

 public:
  // 1 once the sequence has run in this run of the game: a second visit goes straight on.
  static inline int firstcount = 0;

  eng::Ref<eng::GameObject> startimage, rend1, rend2;
  eng::Ref<eng::GameObject> AddLoder, NativeBan, PrivacyObj;
  // Where the privacy button leads; only web addresses are opened.
  std::string privacyPolicyUrl;

  void Awake() override;
  void Start() override;
  void Visit(eng::FieldVisitor& v) override;

  void Consentchk();
  eng::Routine ConsentObt();
  void companyimagefadein();
  void NextImage1();
  void NextImage2();
  void NextImage3();
  void NextImage4();
  void NextImage5();
  void On_AgreeButton();
  void On_PrivacyButton();
  void On_NativeBanRun();
  void LoadOpnAd();

 private:
  static void Show(const eng::Ref<eng::GameObject>& o, bool on);
  static void Trigger(const eng::Ref<eng::GameObject>& o, const char* trigger);
  void StartSequence();

  bool leaving_ = false;  // a second visit: the main menu is on its way
};
