/*
 * Exports BasicPrism as the plug-in's component through the OVRA_PLUGIN macro.
 */
#include "Frontpanel/BasicPrism.h"
#include "PluginKit/PluginExports.h"

OVRA_PLUGIN(ovra::BasicPrism)
