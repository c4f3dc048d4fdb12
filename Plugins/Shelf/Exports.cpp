/*
 * Makes BasicLibrary the component that this plugin offers the host.
 */
#include "PluginKit/PluginExports.h"
#include "Shelf/BasicLibrary.h"

OVRA_PLUGIN(ovra::BasicLibrary)
