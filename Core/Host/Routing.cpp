#include "Host/Routing.h"

#include "Framework/Messages/Action.h"

namespace ovra {
namespace {

bool IsAddressableType(Identifier type)
{
    using namespace component_type;
    return type == kPlaylist || type == kLibrary || type == kVisualisation || type == kInterface;
}

bool IsGroupOfEveryComponent(Identifier group)
{
    using namespace destination;
    return group == kEverybody || group == kEveryComponent || group == kComponentClass;
}

} // namespace

bool ReachesComponent(const ComponentMessage& message, Identifier identifier, Identifier type)
{
    if (!message.target.IsNone() && message.target != identifier)
        return false;
    if (IsGroupOfEveryComponent(message.destination))
        return true;
    if (message.type.IsNone())
        return message.destination == destination::kUserComponents;
    return message.type == type && IsAddressableType(type);
}

bool MayReachComponents(const ComponentMessage& message)
{
    return !message.type.IsNone() || IsGroupOfEveryComponent(message.destination) ||
           message.destination == destination::kUserComponents;
}

bool ReachesCore(const ComponentMessage& message)
{
    return (message.destination == destination::kCore || message.destination == destination::kEverybody) &&
           (message.target.IsNone() || message.target == target::kCorePlayer || message.target == target::kCoreConfig);
}

} // namespace ovra
