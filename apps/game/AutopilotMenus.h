#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

// The autopilot outside a level: it reads the screen as a player does (the buttons a finger
// can reach and what their captions say) and taps its way toward a level of its route: the
// consent form's agree, the main menu's play, the mode, then the highest open level on the
// campaign list or, for arcade, on the map screen. It never calls the game.
class AutopilotMenus {
 public:
  enum class Route { Campaign, Arcade };
  static bool ParseRoute(const std::string& text, Route& out);
  static const char* Name(Route route);

  // The screen is read again this often: a tap's effect takes a few frames.
  static constexpr double kReadSeconds = 0.25;
  static constexpr double kTapSeconds = 1.0;
  // Waited this long on a screen where nothing leads on, it says so once.
  static constexpr double kLostSeconds = 20.0;

  explicit AutopilotMenus(Route route) : route_(route) {}
  // Once a frame while no level is being played. False when the screen holds no control a
  // finger can reach (a loading screen, a splash): then there is nothing to do but wait.
  bool Tick(double now);

  // One control on screen as a player sees it; public for the tests of the choices.
  struct Control {
    std::string name;     // the object's name
    std::string owner;    // its parent's name: a lock lies over the button it locks
    std::string caption;  // what its label says, upper-cased; empty without one
    std::string screen;   // the title of the panel it is on, quoted; empty without one
    eng::Vector2 centre{0};
    bool interactable = false;
  };
  struct Choice {
    size_t control = 0;
    std::string says;  // the log line's words after "autopilot: "
  };
  // What to tap next among the controls on screen, or nothing. `chosenLevel` is the level
  // button tapped last on this screen (its number), so the next choice is the play button.
  static std::optional<Choice> Choose(Route route, const std::vector<Control>& controls, int chosenLevel);

  // The controls a finger can reach: on every scene, or only on the one kept across loads
  // (where a full-screen ad's card is).
  static std::vector<Control> Read(bool keptSceneOnly = false);
  // Where the full-screen ad's close button is, while one is on screen and can be closed.
  static std::optional<eng::Vector2> AdCloseButton();
  static constexpr const char* kCloseAd = "CLOSE AD";

 private:

  Route route_;
  double readAt_ = -1e9, tappedAt_ = -1e9, waitingSince_ = -1;
  int chosenLevel_ = -1;
  std::string chosenScreen_;
  bool saidLost_ = false, controlsUp_ = false;
};
