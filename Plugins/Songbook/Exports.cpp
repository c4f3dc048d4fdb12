/*
 * Names BasicPlaylist to PluginKit's macro as the class this plugin provides.
 */
#include "PluginKit/PluginExports.h"
#include "Songbook/BasicPlaylist.h"

OVRA_PLUGIN(ovra::BasicPlaylist)
