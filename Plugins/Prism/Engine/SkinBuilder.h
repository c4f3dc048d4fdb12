// Turns the layers of a document into objects, by the keywords in their names.
#pragma once

#include "Prism/Engine/Objects/PrismGUIText.h"

namespace ovra::v4 {

struct BuiltSkin
{
    PrismGUIObjects objects;          // bottom layer first
    std::vector<PrismGUIText*> texts; // those inside animations too
};

// The objects take the layers' pixels over.
BuiltSkin BuildObjects(PrismContext& context, std::vector<PSDLayerInfo>& layers);

} // namespace ovra::v4
