/*
 * Makes AudioSource known to the component registry under the name templates use.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"

namespace eng {
void RegisterAudioComponents() { ComponentRegistry::Instance().Register<AudioSource>("AudioSource"); }
}  // namespace eng
