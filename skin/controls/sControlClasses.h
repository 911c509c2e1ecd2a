// The skinned control classes that layouts may name.
#pragma once

void RegisterSkinControlClasses();
