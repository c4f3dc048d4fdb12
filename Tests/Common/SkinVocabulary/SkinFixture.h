// A skin that is drawn layer by layer, loaded into the real engine and connected to a fake player.
#pragma once

#include "FakeHost/FakeHost.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Framework/Messages/PluginMessages.h"
#include "SkinVocabulary/PrismGUISystem.h"
#include "TestSkin/TestSkin.h"

#include <gtest/gtest.h>

namespace ovra::test {

class SkinFixture : public testing::Test
{
protected:
    explicit SkinFixture(int width = 10, int height = 1) : document(width, height), m_width(width), m_height(height) {}

    // A layer of the canvas's height, above those added before.
    PSDLayerInfo& Add(std::wstring name, int left, int right, Pixel colour = kWhite)
    {
        return document.AddFilledLayer(std::move(name), {left, 0, right, m_height}, colour);
    }

    // Frame n is a white dot in column `left` + n. Names that are not given are "frame".
    PSDLayerInfo& AddAnimation(std::wstring name, int left, int count, std::map<int, std::wstring> frameNames = {})
    {
        document.BeginGroup();
        for (int frame = count - 1; frame >= 0; --frame)
            Add(frameNames.try_emplace(frame, L"frame").first->second, left + frame, left + frame + 1);
        return document.EndGroup(std::move(name));
    }

    // Loads what has been added, and starts a new document.
    void Load()
    {
        ASSERT_TRUE(skin.LoadFromMemory(std::exchange(document, {m_width, m_height}).Write(), L"test.psd"));
        skin.Render();
    }

    template <typename Object = GUIObject>
    Object& Find(std::wstring_view keyword)
    {
        return dynamic_cast<Object&>(*skin.FindByKeyword(keyword).at(0));
    }

    std::string Row(int y = 0) { return SpellRow(skin, y); }

    std::string SettledRow()
    {
        Settle(skin);
        return Row();
    }

    // Collects the values that are sent with an action.
    template <typename T>
    void Record(const ValueAction<T>& action, std::vector<T>& values)
    {
        host.On(action,
                [&](const ComponentMessage& message) { values.push_back(*message.FindParameter(action.value)); });
    }

    void SetTrackTimes(int position, int length)
    {
        host.Answer(msg::kGetTime, position);
        host.On(msg::GetLength::kAction,
                [length](const ComponentMessage& message) { message.Answer(msg::GetLength::kLength, length); });
    }

    void KeepEqualizer(EqualizerState& state)
    {
        namespace equalizer = msg::Equalizer;
        host.On(equalizer::kGet, [&state](const ComponentMessage& message) {
            message.Answer(equalizer::kValues, state.bands);
            message.Answer(equalizer::kEnabled, state.enabled);
            message.Answer(equalizer::kCompressor, state.compressor);
        });
        host.On(equalizer::kSet, [&state](const ComponentMessage& message) {
            state = {*message.FindParameter(equalizer::kValues), *message.FindParameter(equalizer::kEnabled),
                     *message.FindParameter(equalizer::kCompressor)};
        });
    }

    PSDWriter document;
    FakeHost host;
    PrismGUISystem skin{&host};

private:
    int m_width;
    int m_height;
};

} // namespace ovra::test
