// Registers the menu screens reached from the title: "Settings", "Help", "Records" and
// "Achievement".
#pragma once

namespace koikoi {

void RegisterMenuScreens();

}  // namespace koikoi
