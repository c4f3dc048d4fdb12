#include "Framework/Settings/SettingsDocument.h"

#include "Framework/Settings/SettingsFormat.h"

#include <algorithm>
#include <functional>
#include <span>
#include <vector>

namespace ovra {
namespace {

struct Renaming
{
    std::wstring_view earlier;
    std::wstring_view current;
};

constexpr Renaming kLegacyIdentifiers[] = {{L"prisminterface", L"frontpanel"},
                                           {L"simpleplaylist", L"songbook"},
                                           {L"rozuviruv", L"lightshow"},
                                           {L"simplelibrary", L"shelf"}};

// Leading, trailing and doubled dots add no level. The segments point into the path, since the plug-ins read their
// settings at every frame.
std::vector<std::wstring_view> SegmentsOf(std::wstring_view path)
{
    std::vector<std::wstring_view> segments;
    for (std::size_t start = 0; start <= path.size();)
    {
        const std::size_t end = std::min(path.find(L'.', start), path.size());
        if (end > start)
            segments.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return segments;
}

// A hand-edited file may hold an element twice, so every match is tried until one gives a value.
std::wstring_view FindValue(const SettingsNode& node, std::span<const std::wstring_view> segments)
{
    if (segments.empty())
        return node.GetValue();
    for (const SettingsNode* child : node.ChildrenNamed(segments.front()))
    {
        if (const std::wstring_view value = FindValue(*child, segments.subspan(1)); !value.empty())
            return value;
    }
    return {};
}

SettingsNode& Store(SettingsNode& root, std::span<const std::wstring_view> segments)
{
    SettingsNode* node = &root;
    for (const std::wstring_view segment : segments)
    {
        const auto matches = node->ChildrenNamed(segment);
        node = matches.empty() ? &node->AppendChild(std::wstring{segment}) : matches.front();
    }
    return *node;
}

// Each node that holds a value, with the names of the nodes above it.
void VisitValues(const SettingsNode& node, std::vector<std::wstring_view>& segments,
                 const std::function<void(std::span<const std::wstring_view>, std::wstring_view)>& visit)
{
    for (const SettingsNode& child : node.GetChildren())
    {
        segments.push_back(child.GetName());
        if (!child.GetValue().empty())
            visit(segments, child.GetValue());
        VisitValues(child, segments, visit);
        segments.pop_back();
    }
}

void CollectNodes(const SettingsNode& node, std::span<const std::wstring_view> segments,
                  std::vector<const SettingsNode*>& nodes)
{
    if (segments.empty())
    {
        nodes.push_back(&node);
        return;
    }
    for (const SettingsNode* child : node.ChildrenNamed(segments.front()))
        CollectNodes(*child, segments.subspan(1), nodes);
}

bool Mentions(const SettingsNode& node, std::wstring_view word)
{
    return node.GetName().find(word) != std::wstring::npos || node.GetValue().find(word) != std::wstring::npos ||
           std::ranges::any_of(node.GetChildren(), [&](const SettingsNode& child) { return Mentions(child, word); });
}

// A value changes only when it is the identifier itself: a stored path may hold the same letters.
void CopyRenamed(const SettingsNode& from, SettingsNode& to, const Renaming& renaming)
{
    for (const SettingsNode& child : from.GetChildren())
    {
        std::wstring name = child.GetName();
        ReplaceAll(name, renaming.earlier, renaming.current);
        const std::wstring_view value = child.GetValue() == renaming.earlier ? renaming.current : child.GetValue();
        CopyRenamed(child, to.AppendChild(std::move(name), std::wstring{value}), renaming);
    }
}

} // namespace

std::wstring SettingsDocument::GetValue(std::wstring_view path) const
{
    return std::wstring{FindValue(m_root, SegmentsOf(path))};
}

bool SettingsDocument::SetValue(std::wstring_view path, std::wstring_view value)
{
    const std::vector<std::wstring_view> segments = SegmentsOf(path);
    if (segments.empty() || segments.size() > SettingsNode::kMaxDepth)
        return false;

    Store(m_root, segments).SetValue(value);
    return true;
}

void SettingsDocument::AddMissingValues(const SettingsDocument& defaults)
{
    std::vector<std::wstring_view> segments;
    VisitValues(defaults.m_root, segments, [&](std::span<const std::wstring_view> path, std::wstring_view value) {
        if (FindValue(m_root, path).empty())
            Store(m_root, path).SetValue(value);
    });
}

std::vector<const SettingsNode*> SettingsDocument::NodesAt(std::wstring_view path) const
{
    std::vector<const SettingsNode*> nodes;
    CollectNodes(m_root, SegmentsOf(path), nodes);
    return nodes;
}

bool SettingsDocument::ReadText(std::string_view contents)
{
    ParsedSettings parsed = ParseSettings(contents);
    m_root = std::move(parsed.root);
    return parsed.whole;
}

std::string SettingsDocument::WriteText() const
{
    return WriteSettings(m_root);
}

void SettingsDocument::RenameLegacyIdentifiers()
{
    for (const Renaming& renaming : kLegacyIdentifiers)
    {
        if (Mentions(m_root, renaming.current))
            continue;
        SettingsNode renamed;
        CopyRenamed(m_root, renamed, renaming);
        m_root = std::move(renamed);
    }
}

} // namespace ovra
