#pragma once
#include <string>

namespace eng {

// A sound the game can play, known by name. Headless there is no sample data, only the
// length, which is all that timing (isPlaying, when a sound ends) needs.
class AudioClip {
 public:
  AudioClip(std::string name, float length) : name_(std::move(name)), length_(length) {}

  const std::string& name() const { return name_; }
  float length() const { return length_; }  // seconds at pitch 1
  void SetLength(float seconds) { length_ = seconds; }

 private:
  std::string name_;
  float length_;
};

}  // namespace eng
