#pragma once
namespace eng {

class Application;

// Tells every script that is on that the game went to the background (the window lost
// focus, as a phone's app does when another comes to the front, or a full-screen ad came
// up over it) or came back.
void SendApplicationPause(Application& application, bool paused);

}  // namespace eng
