// FFmpeg's headers, and owners for its objects.
#pragma once

// Includes the C headers with C linkage, which they do not declare themselves, and gives each
// library object a unique_ptr that releases it by the call its type needs.
extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avstring.h>
#include <libavutil/opt.h>
#include <libavutil/tx.h>
#include <libswresample/swresample.h>
}

#include <memory>

namespace ovra::audio {

struct FfmpegDeleter
{
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
    void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
    void operator()(AVTXContext* transform) const { av_tx_uninit(&transform); }
    void operator()(SwrContext* resampler) const { swr_free(&resampler); }
    void operator()(AVIOContext* input) const
    {
        // Freeing the context leaves its buffer behind, so that goes first. It is taken from the
        // context because the library may have replaced the one it was given.
        av_freep(&input->buffer);
        avio_context_free(&input);
    }
};

template <typename T>
using FfmpegPtr = std::unique_ptr<T, FfmpegDeleter>;

} // namespace ovra::audio
