#pragma once
#include "apps/game/RunOptions.h"

// The window front end: the same application and first scene as the headless runner, on
// the real clock, drawn each frame. The exit code: 0 after the run, 2 when the window, its
// GL context, the script, the data folder or the first scene is refused (the window is
// opened first, so a machine that cannot draw never touches the store).
int RunWindow(const RunOptions& options);
