#pragma once

// The countdown of a revival offer, in real seconds (the game stands frozen meanwhile): the
// ring fills in steps and the offer runs out 2.3 s after it opened unless it is taken. A
// video asked for from the offer stops the clock while it is on screen, since a phone's
// video runs far longer than the whole offer; one that closes without its reward lets the
// countdown go on.
class RevivalOffer {
 public:
  enum class State { Closed, Counting, WaitingForVideo };
  struct Progress {
    bool stepped = false;      // the ring shows its next fill
    bool videoClosed = false;  // the video went away without a reward
    bool ranOut = false;       // the offer is over, not taken
  };

  // Opens the offer afresh at its first step.
  void Open();
  // `videoOnScreen` matters only while a video has been asked for.
  Progress Advance(double realSeconds, bool videoOnScreen);
  // The video asked for is showing: the countdown waits for it.
  void VideoStarted();
  // The reward came: true (and the offer closes) while it was open, false when too late.
  bool Take();

  State state() const { return state_; }
  bool open() const { return state_ != State::Closed; }
  bool videoRequested() const { return state_ == State::WaitingForVideo; }
  float ringFill() const;

 private:
  State state_ = State::Closed;
  int step_ = 0;
  double left_ = 0;
};
