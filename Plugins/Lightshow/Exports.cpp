/*
 * Applies the plugin kit's export macro to Lightshow's component class.
 */
#include "Lightshow/BasicGlance.h"
#include "PluginKit/PluginExports.h"

OVRA_PLUGIN(ovra::BasicGlance)
