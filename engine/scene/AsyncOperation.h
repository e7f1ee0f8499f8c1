#pragma once

namespace eng {

// A scene load in progress, completing over frames. Progress reaches 0.9 when the scene is
// built and waits there while allowSceneActivation is false; it is 1 and isDone once the
// scene is live.
struct AsyncOperation {
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
  bool failed = false;
};

}  // namespace eng
