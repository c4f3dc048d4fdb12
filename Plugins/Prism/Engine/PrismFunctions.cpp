// A skin's loading, state and texts. Its mouse handling is in PrismFunctionsInput.cpp.
#include "Prism/Engine/PrismFunctions.h"

#include "Base/File.h"
#include "Base/Path.h"
#include "Prism/Engine/Objects/PrismGUIAnimation.h"
#include "Prism/Engine/SkinBuilder.h"
#include "Prism/Engine/StateFile.h"

namespace ovra::v4 {
namespace {

constexpr std::size_t kLargestStateFile = std::size_t{16} << 20;

// Drops every message, so the code that sends them needs no test for a missing host.
struct SilentHost final : OvraCoreBase
{
    void SendMessage(ComponentMessage*) override {}
};

// The context keeps a reference to its host, so this object has static storage and outlasts the
// skins that are built without one.
SilentHost g_silentHost;

// A file that cannot be read counts as an empty one, so a first start needs no special path.
Bytes ReadStateFile(const std::wstring& path)
{
    return ReadWholeFile(path, kLargestStateFile).value_or(Bytes{});
}

StateRecord DescribeState(std::uint32_t index, const PrismGUIObject& object)
{
    const auto* animation = dynamic_cast<const PrismGUIAnimation*>(&object);
    return {index, object.IsVisible(), object.IsFadedOut(), animation ? animation->GetFrame() : 0};
}

// Both changes are made at once, so a loaded skin opens as it was left instead of fading there.
void ApplyState(const StateRecord& record, PrismGUIObject& object)
{
    object.ShowAtOnce(record.visible);
    object.SetOpacity(record.fadedOut ? 0.0f : 1.0f, Fade::AtOnce);
    if (auto* animation = dynamic_cast<PrismGUIAnimation*>(&object); animation && record.frame > 0)
        animation->SetFrame(record.frame);
}

} // namespace

PrismFunctions::PrismFunctions(OvraCoreBase* host)
    : PrismRenderer(host ? *host : g_silentHost), m_savesState(host != nullptr)
{}

// Unload must come first, while the old objects and the old path are still there to be saved. If
// the new surface cannot be made, the skin stays empty. A path of MAX_PATH characters or more is
// not kept, and such a skin saves no state.
bool PrismFunctions::LoadDocument(PSDDocument document, std::wstring stateFile)
{
    Unload();
    if (!CreateBackBuffer(document.width, document.height))
        return false;

    // LoadState clicks the animations, and their actions must find the skin marked as busy.
    const BusyScope busy{*this};
    BuiltSkin built = BuildObjects(m_context, document.layers);
    m_objects = std::move(built.objects);
    m_texts = std::move(built.texts);
    if (stateFile.size() < MAX_PATH)
        m_stateFile = std::move(stateFile);
    LoadState();
    return true;
}

// The order matters: SaveState needs both the path and the objects, and m_texts points into the
// objects that Clear destroys. With the frequency and bitrate back at 0, the next skin's texts are
// filled even if the track's values are the same as before.
void PrismFunctions::Unload()
{
    SaveState();
    CancelWindowDrag();
    m_stateFile.clear();
    m_texts.clear();
    m_frequency = m_bitrate = 0;
    Clear();
}

void PrismFunctions::SaveState() const
{
    // A state file of a newer format is left untouched, neither overwritten nor deleted.
    if (!m_savesState || m_stateFile.empty() || IsNewerStateFile(ReadStateFile(m_stateFile)))
        return;

    std::vector<StateRecord> records;
    for (std::uint32_t index = 0; index < m_objects.size(); ++index)
    {
        if (m_objects[index]->HasFlag(OptionFlag::SaveState))
            records.push_back(DescribeState(index, *m_objects[index]));
    }
    // When no object asks to be saved, an old file is removed rather than left to be applied
    // later. A failed write is ignored.
    if (records.empty())
        DeleteFileW(m_stateFile.c_str());
    else if (CreateFolders(std::wstring{FolderOf(m_stateFile)}))
        static_cast<void>(ReplaceFileContents(m_stateFile, FormatStateFile(records)));
}

// A record finds its object by position in m_objects, the same index that SaveState wrote, so
// building the objects in another order would give states to the wrong ones. Indices past the end
// are skipped.
void PrismFunctions::LoadState()
{
    for (const StateRecord& record : ParseStateFile(ReadStateFile(m_stateFile)))
    {
        if (record.index < m_objects.size())
            ApplyState(record, *m_objects[record.index]);
    }

    // The frames that the animations start on have not become current by a step, so their actions are still due.
    for (std::size_t index = m_objects.size(); index-- > 0;)
    {
        if (m_objects[index]->GetControlId() == ControlId::Animation)
            m_objects[index]->OnClick();
    }
}

void PrismFunctions::Update(float seconds)
{
    const BusyScope busy{*this};
    // Cleared before the objects run, since they set it while they fade, and read by FollowCursor
    // after them.
    m_context.animating = false;
    for (const auto& object : m_objects)
        object->Update(seconds);
    FollowCursor();
}

void PrismFunctions::NotifySongChange()
{
    const BusyScope busy{*this};
    for (const auto& object : m_objects)
    {
        if (object->HasFlag(OptionFlag::TriggerOnSongChange))
            object->Trigger(0);
    }
}

// Hidden time texts are skipped, so one that appears shows its old text until the next call.
void PrismFunctions::SetTimeText(std::wstring_view text)
{
    for (PrismGUIText* time : m_texts)
    {
        if (time->GetControlId() == ControlId::Time && time->IsVisible())
            time->SetText(text);
    }
}

void PrismFunctions::SetTrackInfo(TrackInfo track)
{
    // Compared before the move below replaces the old title. Only the display title counts: a
    // track that differs in its album alone is stored, but its text is not rebuilt.
    const bool changed = track.displayTitle != m_context.track.displayTitle;
    m_context.track = std::move(track);
    for (PrismGUIText* text : m_texts)
    {
        if (changed && text->GetControlId() == ControlId::Track)
            text->RebuildTrackText();
    }
}

void PrismFunctions::SetFrequency(unsigned hertz)
{
    // The exchange stores the new value and compares the old one, so a repeated value costs
    // nothing. The division drops the rest: 44100 shows as 44.
    if (std::exchange(m_frequency, hertz) != hertz)
        SetTexts(ControlId::Frequency, std::to_wstring(hertz / 1000));
}

void PrismFunctions::SetBitrate(unsigned kilobits)
{
    if (std::exchange(m_bitrate, kilobits) != kilobits)
        SetTexts(ControlId::Bitrate, std::to_wstring(kilobits));
}

void PrismFunctions::SetTexts(ControlId kind, std::wstring_view text)
{
    for (PrismGUIText* object : m_texts)
    {
        if (object->GetControlId() == kind)
            object->SetText(text);
    }
}

} // namespace ovra::v4
