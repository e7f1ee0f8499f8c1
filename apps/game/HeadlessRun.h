#pragma once
#include "apps/game/RunOptions.h"
#include "engine/core/Application.h"

// The headless runner: the application options a command line asks for, the first scene
// (entering a play mode first when asked), and the loop on the simulated clock.
eng::ApplicationOptions ApplicationOptionsFor(const RunOptions& options);
// Asks for the first scene; false (with a log line) when the request cannot be made.
bool StartFirstScene(const RunOptions& options);
int RunHeadless(const RunOptions& options);
