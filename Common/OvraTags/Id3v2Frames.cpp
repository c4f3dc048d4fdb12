#include "OvraTags/Id3v2Frames.h"

namespace ovra {
namespace {

// TagLib keeps a frame's header protected, though a factory has to deal with it.
struct OpenFrame : TagLib::ID3v2::Frame
{
    using Frame::header;
    using Frame::Header;
};

class ChapterlessFactory final : public TagLib::ID3v2::FrameFactory
{
    // Called before each frame is parsed; false leaves it as bytes.
    bool updateFrame(OpenFrame::Header* header) const override
    {
        return header->frameID() != "CHAP" && header->frameID() != "CTOC" && FrameFactory::updateFrame(header);
    }
};

} // namespace

TagLib::ID3v2::FrameFactory* GetFrameFactory()
{
    static ChapterlessFactory factory;
    return &factory;
}

void KeepUnparsedFrames(const TagLib::ID3v2::Tag& tag)
{
    for (const char* id : {"CHAP", "CTOC", "EQUA", "RVAD", "TRDA", "TSIZ"})
    {
        for (const TagLib::ID3v2::Frame* frame : tag.frameList(id))
            (frame->*&OpenFrame::header)()->setTagAlterPreservation(false);
    }
}

} // namespace ovra
