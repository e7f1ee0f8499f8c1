#pragma once
// Every key of the saved state, with its type and the default its readers pass. Readers
// and writers name keys only through these, so a key's spelling and default live in one
// place. The names are the save format: misspellings and case are deliberate.
#include <array>
#include <string_view>

namespace savekeys {

struct IntKey {
  std::string_view name;
  int fallback = 0;
};
struct FloatKey {
  std::string_view name;
  float fallback = 0.0f;
};
struct StringKey {
  std::string_view name;
  std::string_view fallback;
};

// Coins and rewards.
inline constexpr IntKey TotalEarning{"TotalEarning", 0};
inline constexpr int kMenuStartingCoins = 300;  // the Menu screen reads the balance with this default
inline constexpr FloatKey Rewards{"Rewards", 0.0f};

// Campaign progress: highest unlocked campaign level index.
inline constexpr IntKey ObjectiveHandler{"ObjectiveHandler", 0};

// Arcade progress.
inline constexpr IntKey UnlockedMission{"UnlockedMission", 0};
inline constexpr IntKey AvailMissions{"AvailMissions", 0};
inline constexpr IntKey StartFirsted{"StartFirsted", 1};
inline constexpr StringKey DateInitialized{"DateInitialized", ""};
inline constexpr IntKey FireBase{"FireBase", 0};

// One key per map (0..8): the highest unlocked absolute level index on that map. The
// default is the map's base value; the last map's base is 168, not 192.
inline constexpr std::array<IntKey, 9> MapLevel{{{"LeveliNDEX", 0},
                                                 {"LeveliNDEXtwo", 24},
                                                 {"LeveliNDEXthree", 48},
                                                 {"LeveliNDEXfour", 72},
                                                 {"LeveliNDEXfive", 96},
                                                 {"LeveliNDEXsix", 120},
                                                 {"LeveliNDEXseven", 144},
                                                 {"LeveliNDEXeight", 168},
                                                 {"LeveliNDEXnine", 168}}};

// Play modes unlocked on the main menu by a rewarded video.
inline constexpr IntKey ArcadeMode{"ArcadeMode", 0};
inline constexpr IntKey SurvivalModeUnlocked{"SurvivalMode", 0};
inline constexpr IntKey SniperMode{"Sniper", 0};
inline constexpr IntKey BombMode{"Bomb", 0};
inline constexpr IntKey SquadMode{"Squad", 0};

// Weapons owned, in the order of the weapon shop's entries 1..8 (entry 0 needs no key).
inline constexpr std::array<IntKey, 8> WeaponOwned{{{"machinegun", 0},
                                                    {"ak47", 0},
                                                    {"SNIPER", 0},
                                                    {"SHOTGUN", 0},
                                                    {"MP5", 0},
                                                    {"SMG", 0},
                                                    {"SCRIFLE", 0},
                                                    {"HMG", 0}}};
inline constexpr IntKey GunIndex{"GunIndex", 0};
inline constexpr IntKey Gun{"Gun", 0};
// Loadout gun owned: "Gun" followed by the gun's position + 1.
inline constexpr std::array<IntKey, 10> LoadoutOwned{{{"Gun1", 0},
                                                      {"Gun2", 0},
                                                      {"Gun3", 0},
                                                      {"Gun4", 0},
                                                      {"Gun5", 0},
                                                      {"Gun6", 0},
                                                      {"Gun7", 0},
                                                      {"Gun8", 0},
                                                      {"Gun9", 0},
                                                      {"Gun10", 0}}};
// Vehicle owned: "Vehicle" followed by the vehicle's position + 1.
inline constexpr std::array<IntKey, 4> VehicleOwned{{{"Vehicle1", 0}, {"Vehicle2", 0}, {"Vehicle3", 0}, {"Vehicle4", 0}}};
inline constexpr IntKey Vehicle{"Vehicle", 0};
inline constexpr IntKey UnlockWeapon{"UnlockWeapon", 0};
inline constexpr IntKey freeCash{"freeCash", 0};
inline constexpr IntKey FreeCashAdds{"FreeCashAdds", 0};

// In-level state.
inline constexpr IntKey FirstAidKit{"FirstAidKit", 0};
inline constexpr int kFirstAidKitsAtLevelStart = 15;
inline constexpr IntKey AutoShootingValue{"AutoShootingValue", 1};
// The level's slider reads 0.8 when absent; the look track-pad reads 1.0.
inline constexpr FloatKey slidervalue{"slidervalue", 0.8f};
inline constexpr float kTrackpadSensitivityFallback = 1.0f;
inline constexpr IntKey GameType{"Game Type", 0};
inline constexpr IntKey CameraView{"Value", 0};
inline constexpr IntKey TuPreffs{"TuPreffs", 0};
inline constexpr IntKey DogBtnValue{"DogBtnValue", 0};
inline constexpr IntKey DogBtnValuetwo{"DogBtnValuetwo", 0};

// Level-mode menus.
inline constexpr IntKey enemiesSpawn{"enemiesSpawn", 0};
inline constexpr IntKey Selected_level{"Selected_level", 0};
inline constexpr IntKey unlockLevel{"unlockLevel", 1};
inline constexpr IntKey ModeIndex{"ModeIndex", 0};
inline constexpr StringKey Mode{"Mode", ""};

// Settings, consent, device and ads.
inline constexpr FloatKey Sound{"Sound", 1.0f};
inline constexpr IntKey Quality{"Quality", 0};
// The desktop's settings: mouse look speed (a multiplier on the key file's look per pixel),
// look up and down swapped (0 or 1), and the window filling the screen (0 or 1). The look
// pad of a touch screen keeps its own speed, "slidervalue".
inline constexpr FloatKey MouseSensitivity{"MouseSensitivity", 1.0f};
inline constexpr IntKey InvertLook{"InvertLook", 0};
inline constexpr IntKey FullScreen{"FullScreen", 0};
inline constexpr IntKey MusicStatus{"MusicStatus", 0};
inline constexpr IntKey SoundStatus{"SoundStatus", 0};
inline constexpr std::array<IntKey, 4> QualityTierApplied{{{"Low", 0}, {"Medium", 0}, {"High", 0}, {"VeryHigh", 0}}};
inline constexpr IntKey CheckingStart{"CheckingStart", 0};
inline constexpr IntKey Rateus{"Rateus", 0};
inline constexpr IntKey privacypolicy{"privacypolicy", 0};
inline constexpr IntKey IsfirstTime{"IsfirstTime", 0};
inline constexpr IntKey GDPRConsentAd{"GDPRConsentAd", 0};
inline constexpr IntKey Skip_Button{"Skip_Button", 0};
// Unreported ad revenue per format: "tROAS" followed by the format name, as decimal text.
inline constexpr std::string_view kRevenuePrefix = "tROAS";
inline constexpr std::string_view kRevenueFallback = "0";

}  // namespace savekeys
