// The mixer device behind AudioSource: opened lazily, and only when enabled. Channel volumes
// are kept here so the master volume can be re-applied to everything that sounds.
#pragma once

#include "platform/audio.h"

namespace engine::audio_device {

// Appends to AudioLog; every play goes through here, heard or not.
void RecordPlay(AudioPlay play);

// True when a device is open, opening it first if enabled and not yet tried. A failed open is
// logged once and not retried until the device is enabled again.
bool Ready();
// Starts the chunk on a free channel at volume 0..1 (before the master volume); -1 if none.
int Play(void* chunk, float volume, bool loop);
void SetVolume(int channel, float volume);
// Whether the channel still plays that chunk (channels are reused once a sound ends).
bool Playing(int channel, void* chunk);
void Halt(int channel, void* chunk);
void ApplyMasterVolume();

}  // namespace engine::audio_device
