// The skin engine's start: its component classes for the layouts and the program's title-bar icons.
#pragma once

void RegisterSkinClasses();
