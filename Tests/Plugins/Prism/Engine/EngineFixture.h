// A version-4 skin one pixel high, on a host that answers from a table and notes the commands that it gets.
#pragma once

#include "HostV4/HostV4.h"
#include "Prism/Engine/PrismFunctions.h"
#include "Prism/PlayerWords.h"
#include "TestSkin/TestSkin.h"

#include <gtest/gtest.h>

namespace ovra::v4::test {

using namespace ovra::test;
using Words = std::vector<std::string>;

class PrismEngine : public testing::Test, public OvraCoreBase
{
protected:
    // Starts a document with a transparent bottom layer, which only drags the window.
    PSDWriter& Begin(int width, int height = 1);
    PSDLayerInfo& Add(std::wstring name, int left, int right, Pixel colour = kWhite);

    // A group in one column whose frames 0, 1 and 2 are red, green and blue.
    PSDLayerInfo& AddAnimation(std::wstring name, int x, std::array<std::wstring, 3> frames = {});
    void Load(std::wstring stateFile = {});

    std::string Row() { return SpellRow(skin.Render()); }
    void Tick(int ticks = 1);
    void Settle() { Tick(12); }
    void Click(int x, UINT keys = 0);

    // As "destination/target/type action key=value"; questions are left out.
    Words TakeCommands() { return std::exchange(m_commands, {}); }

    HostV4 host;
    PrismFunctions skin{this};

private:
    void SendMessage(ComponentMessage* message) override;

    std::optional<PSDWriter> m_document;
    int m_height = 0;
    Words m_commands;
};

} // namespace ovra::v4::test
