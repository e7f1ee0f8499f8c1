#pragma once
#include "apps/game/RunOptions.h"
#include "engine/core/Application.h"

// The headless runner: the application options a command line asks for, the first scene
// (entering a play mode first when asked), and the loop on the simulated clock.
eng::ApplicationOptions ApplicationOptionsFor(const RunOptions& options);
// Loads the first scene at once; false (after the loader's own line and one saying what the
// command line asked for) when there is no such scene or the loader refuses it.
bool StartFirstScene(const RunOptions& options);
// False (with a log line) when another copy of the game holds the data folder: two copies on
// one folder would overwrite each other's progress, so the run must stop.
bool DataFolderIsOurs(const eng::Application& application);
// The player's settings as the settings panel kept them, in force from the start: volume,
// quality, look speed and invert, and the full-screen wish (which a window follows).
void ApplyPlayerSettings();
// The exit code: 0 after the run, 2 when the script or the first scene is refused.
int RunHeadless(const RunOptions& options);
