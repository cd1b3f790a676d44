// Registers the menu screens reached from the title: "Settings", "Help", "Records" and
// "Achievement", and their part of the headless auto-player.
#pragma once

namespace koikoi {

void RegisterMenuScreens();

}  // namespace koikoi
