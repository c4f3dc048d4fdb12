// Random and repeat, which live in the component's settings and are read there at every step.
#pragma once

#include "PluginKit/ComponentConfig.h"
#include "Songbook/List/PlayOrder.h"

namespace ovra {

bool GetRandomMode(const ComponentConfig& config);
void SetRandomMode(ComponentConfig& config, bool random);

RepeatMode GetRepeatMode(const ComponentConfig& config);
void SetRepeatMode(ComponentConfig& config, RepeatMode mode);

// Playlist, track, off, and round again.
void CycleRepeatMode(ComponentConfig& config);

} // namespace ovra
