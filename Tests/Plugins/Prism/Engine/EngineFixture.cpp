/*
 * Builds a document in memory, loads it into the skin and steers that skin by ticks and mouse
 * events. The usual order is Begin, then Add or AddAnimation, then Load; the skin sees nothing of
 * the document before Load. What the skin sends passes through SendMessage to the test host and,
 * unless it is a question, into the list of commands as a line of text.
 */
#include "EngineFixture.h"

#include "Prism/Engine/ReadPSD.h"

#include <sstream>

namespace ovra::v4::test {
namespace {

template <typename T>
void PrintIf(std::ostream& out, const BaseData& parameter)
{
    // The cast succeeds for the exact type alone, so the calls for several types in a row print
    // one value at most. A parameter of another type shows just its key.
    if (const auto* data = dynamic_cast<const Data<T*>*>(&parameter))
    {
        if constexpr (std::is_same_v<T, Text>)
            out << '=' << data->value->ToString();
        else
            out << '=' << *data->value;
    }
}

} // namespace

PSDWriter& PrismEngine::Begin(int width, int height)
{
    // The height is kept because Add makes its layers as tall as the document. References into the
    // document before this one are dead from here on.
    m_document.emplace(width, m_height = height);
    Add(L"bottom", 0, 1, 0);
    return *m_document;
}

PSDLayerInfo& PrismEngine::Add(std::wstring name, int left, int right, Pixel colour)
{
    return m_document->AddFilledLayer(std::move(name), {left, 0, right, m_height}, colour);
}

PSDLayerInfo& PrismEngine::AddAnimation(std::wstring name, int x, std::array<std::wstring, 3> frames)
{
    m_document->BeginGroup();
    // Layers are written from the bottom up and frames count from the top, so the last frame goes
    // first.
    Add(frames[2], x, x + 1, kBlue);
    Add(frames[1], x, x + 1, kGreen);
    Add(frames[0], x, x + 1, kRed);
    return m_document->EndGroup(std::move(name));
}

void PrismEngine::Load(std::wstring stateFile)
{
    // A failure here leaves Load but not the test that called it.
    ASSERT_TRUE(skin.LoadDocument(v4::ReadPSD(m_document->Write()).value(), std::move(stateFile)));
}

void PrismEngine::Tick(int ticks)
{
    for (; ticks > 0; --ticks)
    {
        skin.Update(kTick);
        skin.Render(); // so that a missed repaint leaves its trace
    }
}

void PrismEngine::Click(int x, UINT keys)
{
    skin.OnMouseMove({x, 0}, 0);
    skin.OnMouseDown({x, 0}, keys | MK_LBUTTON);
    skin.OnMouseUp({x, 0}, keys);
    // Leaves the window, so that no hover look remains for the next picture.
    skin.OnMouseMove({-1, 0}, 0);
}

void PrismEngine::SendMessage(ComponentMessage* message)
{
    // The host goes first, so that a question has its answer before it is left out of the list.
    host.SendMessage(message);
    if (const std::string_view action = message->action; action.starts_with("get") || action == "isactive")
        return;

    std::ostringstream line;
    line << message->destination << '/' << message->target << '/' << (message->type ? message->type : "") << ' '
         << message->action;
    for (const auto& parameter : message->parameters)
    {
        line << ' ' << parameter->key;
        PrintIf<Text>(line, *parameter);
        PrintIf<bool>(line, *parameter);
        PrintIf<float>(line, *parameter);
        PrintIf<unsigned>(line, *parameter);
    }
    m_commands.push_back(line.str());
}

} // namespace ovra::v4::test
