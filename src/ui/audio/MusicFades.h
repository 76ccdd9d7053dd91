#pragma once

#include "engine/audio/Audio.h"

/// The second-long fades that both music players share. The fade out starts from the volume it finds, and stops the
/// source at its end.
engine::Routine fadeMusicOut(engine::Ref<engine::AudioSource> source);
engine::Routine fadeMusicIn(engine::Ref<engine::AudioSource> source);

/// Fades the old clip out and the new one in, or cuts. The new one plays only while music is switched on.
engine::Routine changeMusic(engine::Ref<engine::AudioSource> source, engine::AudioClip clip, bool fade);

/// An empty clip, with an error logged, for an index outside the list.
engine::AudioClip clipAt(const std::vector<engine::AudioClip>& clips, int index, std::string_view listName);
