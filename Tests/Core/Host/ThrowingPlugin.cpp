// A plug-in whose component cannot be made, as when memory runs out in its constructor. Its exports are those that
// every plug-in of the product has.
#include "Framework/Messages/Action.h"
#include "PluginKit/PluginExports.h"

#include <stdexcept>

namespace ovra::test {
namespace {

class Unmakeable final : public Component
{
public:
    explicit Unmakeable(OvraCoreBase* core) : Component(core) { throw std::runtime_error{"no component today"}; }

    const wchar_t* GetIdentifier() const override { return L"unmakeable"; }
    const wchar_t* GetDisplayName() const override { return L"Unmakeable"; }
    Identifier GetComponentClass() const override { return destination::kComponentClass; }
    Identifier GetComponentType() const override { return component_type::kPlaylist; }
    const wchar_t* GetDescription() const override { return L""; }
    int GetVersion() const override { return 1; }
    const wchar_t* GetUrl() const override { return nullptr; }
    bool HasOptions() const override { return false; }
    bool HasAbout() const override { return false; }
    bool HandleMessage(ComponentMessage*) override { return false; }
};

} // namespace
} // namespace ovra::test

OVRA_PLUGIN(ovra::test::Unmakeable)
