#pragma once
// The animation module's one registration: its component types (Animator, TwoBoneIK) and the
// asset kind "animator" (controller files). Once per process, before templates are read.
namespace eng {
void RegisterAnimModule();
}
