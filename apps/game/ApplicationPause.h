#pragma once
namespace eng {
class Application;
}

// Tells every script that is on that the game went to the background (the window lost
// focus, as a phone's app does when another comes to the front) or came back.
void SendApplicationPause(eng::Application& application, bool paused);
