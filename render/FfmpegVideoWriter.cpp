#include "render/FfmpegVideoWriter.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace canvasfall {

namespace {

struct FormatContextDeleter {
    void operator()(AVFormatContext* context) const
    {
        if (context->pb)
            avio_closep(&context->pb);
        avformat_free_context(context);
    }
};
struct CodecContextDeleter {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScaleContextDeleter {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};
struct DictionaryDeleter {
    void operator()(AVDictionary* dictionary) const { av_dict_free(&dictionary); }
};

QString reasonOf(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] {};
    av_strerror(error, text, sizeof text);
    return QString::fromUtf8(text);
}

// The painted colours in the layout of QImage::Format_RGB32 (0xFFRRGGBB in native order).
constexpr AVPixelFormat CanvasPixelFormat = AV_PIX_FMT_RGB32;

// The RGB format a lossless encoder takes; RGB all the way means no rounding through YUV.
AVPixelFormat losslessPixelFormat(const AVCodec& codec)
{
    for (const AVPixelFormat wanted : { AV_PIX_FMT_GBRP, AV_PIX_FMT_BGR0, AV_PIX_FMT_RGB24 }) {
        for (const AVPixelFormat* offered = codec.pix_fmts; offered && *offered != AV_PIX_FMT_NONE;
             ++offered) {
            if (*offered == wanted)
                return wanted;
        }
    }
    return AV_PIX_FMT_NONE;
}

// What each encoder is asked for. The shareable settings keep a painting's fine seams visible
// at a size fit to send; VP9's cpu-used 4 encodes several times faster than its default for
// little loss.
void setEncoderOptions(AVDictionary** options, const char* encoder, VideoQuality quality)
{
    const bool lossless = quality == VideoQuality::Lossless;
    if (std::strcmp(encoder, "libvpx-vp9") == 0) {
        av_dict_set(options, "deadline", "good", 0);
        av_dict_set(options, "cpu-used", "4", 0);
        av_dict_set(options, "row-mt", "1", 0);
        if (lossless) {
            av_dict_set(options, "lossless", "1", 0);
        } else {
            av_dict_set(options, "crf", "28", 0);
            av_dict_set(options, "b", "0", 0);
        }
    } else {
        av_dict_set(options, "preset", "medium", 0);
        av_dict_set(options, lossless ? "qp" : "crf", lossless ? "0" : "20", 0);
    }
}

} // namespace

class FfmpegVideoWriterPrivate {
public:
    QString path;
    std::unique_ptr<AVFormatContext, FormatContextDeleter> container;
    std::unique_ptr<AVCodecContext, CodecContextDeleter> encoder;
    AVStream* stream = nullptr;
    std::unique_ptr<AVFrame, FrameDeleter> frame;
    std::unique_ptr<AVPacket, PacketDeleter> packet;
    std::unique_ptr<SwsContext, ScaleContextDeleter> scale;
    QSize frameSize;
    QSize videoSize;
    QImage padded;
    long long framesWritten = 0;
    bool removeUnfinished = false;
    bool finished = false;

    QString problem(const QString& reason) const
    {
        return QStringLiteral("cannot write video %1: %2").arg(path, reason);
    }

    // Sends frame (or, with nullptr, the end) to the encoder and writes what comes out.
    std::optional<QString> encode(const AVFrame* input)
    {
        if (const int error = avcodec_send_frame(encoder.get(), input); error < 0)
            return problem(reasonOf(error));
        for (;;) {
            const int received = avcodec_receive_packet(encoder.get(), packet.get());
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
                return std::nullopt;
            if (received < 0)
                return problem(reasonOf(received));
            av_packet_rescale_ts(packet.get(), encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (const int error = av_interleaved_write_frame(container.get(), packet.get());
                error < 0)
                return problem(reasonOf(error));
        }
    }

    // frame grown to the video's size, its last column and row repeated.
    const QImage& paddedCopy(const QImage& frame)
    {
        const int width = frame.width();
        const int height = frame.height();
        for (int y = 0; y < videoSize.height(); ++y) {
            const auto* from
                = reinterpret_cast<const QRgb*>(frame.constScanLine(std::min(y, height - 1)));
            auto* to = reinterpret_cast<QRgb*>(padded.scanLine(y));
            std::copy(from, from + width, to);
            std::fill(to + width, to + videoSize.width(), from[width - 1]);
        }
        return padded;
    }
};

std::variant<std::unique_ptr<FfmpegVideoWriter>, QString> FfmpegVideoWriter::open(
    const QString& path, const VideoFormat& format, QSize frameSize, int framesPerSecond,
    VideoQuality quality)
{
    // The libraries' own lines would repeat, in their words, what the message below says once.
    av_log_set_level(AV_LOG_QUIET);

    auto d = std::make_unique<FfmpegVideoWriterPrivate>();
    d->path = path;
    d->frameSize = frameSize;
    // "file:" keeps a name with a colon from being taken for a network address.
    const QByteArray url = "file:" + QFile::encodeName(path);

    AVFormatContext* container = nullptr;
    if (const int error
        = avformat_alloc_output_context2(&container, nullptr, format.container, url.constData());
        error < 0)
        return d->problem(reasonOf(error));
    d->container.reset(container);

    const char* encoderName
        = quality == VideoQuality::Lossless ? format.losslessEncoder : format.encoder;
    const AVCodec* codec = avcodec_find_encoder_by_name(encoderName);
    if (!codec) {
        return d->problem(QStringLiteral("this FFmpeg has no %1 encoder (%2)")
                              .arg(QLatin1String(format.codecName), QLatin1String(encoderName)));
    }
    const AVPixelFormat pixelFormat
        = quality == VideoQuality::Lossless ? losslessPixelFormat(*codec) : AV_PIX_FMT_YUV420P;
    if (pixelFormat == AV_PIX_FMT_NONE) {
        return d->problem(
            QStringLiteral("the %1 encoder takes no RGB frames").arg(QLatin1String(encoderName)));
    }
    const AVPixFmtDescriptor* layout = av_pix_fmt_desc_get(pixelFormat);
    // A side must be a whole number of chroma samples.
    const int widthMask = (1 << layout->log2_chroma_w) - 1;
    const int heightMask = (1 << layout->log2_chroma_h) - 1;
    d->videoSize = QSize((frameSize.width() + widthMask) & ~widthMask,
        (frameSize.height() + heightMask) & ~heightMask);
    if (d->videoSize != frameSize)
        d->padded = QImage(d->videoSize, QImage::Format_RGB32);

    d->stream = avformat_new_stream(container, nullptr);
    d->encoder.reset(avcodec_alloc_context3(codec));
    d->frame.reset(av_frame_alloc());
    d->packet.reset(av_packet_alloc());
    if (!d->stream || !d->encoder || !d->frame || !d->packet)
        return d->problem(reasonOf(AVERROR(ENOMEM)));
    AVCodecContext& encoder = *d->encoder;
    encoder.width = d->videoSize.width();
    encoder.height = d->videoSize.height();
    encoder.pix_fmt = pixelFormat;
    encoder.time_base = AVRational { 1, framesPerSecond };
    encoder.framerate = AVRational { framesPerSecond, 1 };
    encoder.sample_aspect_ratio = AVRational { 1, 1 };
    encoder.thread_count = 0;
    // The canvas is sRGB; libswscale converts to YUV with BT.601's matrix in the video range,
    // and the file says so, so that players turn it back into the same colours.
    encoder.color_primaries = AVCOL_PRI_BT709;
    encoder.color_trc = AVCOL_TRC_IEC61966_2_1;
    encoder.colorspace = pixelFormat == AV_PIX_FMT_YUV420P ? AVCOL_SPC_SMPTE170M : AVCOL_SPC_RGB;
    encoder.color_range = pixelFormat == AV_PIX_FMT_YUV420P ? AVCOL_RANGE_MPEG : AVCOL_RANGE_JPEG;
    if (container->oformat->flags & AVFMT_GLOBALHEADER)
        encoder.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

    AVDictionary* rawOptions = nullptr;
    setEncoderOptions(&rawOptions, encoderName, quality);
    const int opened = avcodec_open2(&encoder, codec, &rawOptions);
    std::unique_ptr<AVDictionary, DictionaryDeleter> unusedOptions(rawOptions);
    if (opened < 0)
        return d->problem(reasonOf(opened));
    if (const int error = avcodec_parameters_from_context(d->stream->codecpar, &encoder); error < 0)
        return d->problem(reasonOf(error));
    d->stream->time_base = encoder.time_base;
    d->stream->avg_frame_rate = encoder.framerate;

    if (const int error = avio_open(&container->pb, url.constData(), AVIO_FLAG_WRITE); error < 0)
        return d->problem(reasonOf(error));
    // Only a regular file is removed when the video is not finished: a path such as /dev/full
    // or a FIFO is the person's own and stays.
    d->removeUnfinished = QFileInfo(path).isFile();
    AVDictionary* rawMuxOptions = nullptr;
    // A video to share starts playing before it is all downloaded.
    if (std::strcmp(format.container, "mp4") == 0)
        av_dict_set(&rawMuxOptions, "movflags", "+faststart", 0);
    const int headerWritten = avformat_write_header(container, &rawMuxOptions);
    std::unique_ptr<AVDictionary, DictionaryDeleter> unusedMuxOptions(rawMuxOptions);
    if (headerWritten < 0)
        return d->problem(reasonOf(headerWritten));

    d->frame->format = pixelFormat;
    d->frame->width = encoder.width;
    d->frame->height = encoder.height;
    if (const int error = av_frame_get_buffer(d->frame.get(), 0); error < 0)
        return d->problem(reasonOf(error));
    // The sizes are equal: the filter only averages the colour of each 2×2 block, where
    // bilinear gave 1.4 dB more than taking one pixel of it.
    d->scale.reset(sws_getContext(encoder.width, encoder.height, CanvasPixelFormat, encoder.width,
        encoder.height, pixelFormat, SWS_BILINEAR | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INP, nullptr,
        nullptr, nullptr));
    if (!d->scale)
        return d->problem(QStringLiteral("no conversion to %1").arg(QLatin1String(layout->name)));
    return std::unique_ptr<FfmpegVideoWriter>(new FfmpegVideoWriter(std::move(d)));
}

FfmpegVideoWriter::FfmpegVideoWriter(std::unique_ptr<FfmpegVideoWriterPrivate> d)
    : d(std::move(d))
{
}

FfmpegVideoWriter::~FfmpegVideoWriter()
{
    if (d->removeUnfinished && !d->finished) {
        d->container.reset();
        QFile::remove(d->path);
    }
}

QSize FfmpegVideoWriter::videoSize() const
{
    return d->videoSize;
}

std::optional<QString> FfmpegVideoWriter::write(const QImage& frame)
{
    if (frame.size() != d->frameSize)
        return d->problem(QStringLiteral("a frame of another size"));
    const QImage canvas = frame.format() == QImage::Format_RGB32
        ? frame
        : frame.convertToFormat(QImage::Format_RGB32);
    const QImage& source = d->padded.isNull() ? canvas : d->paddedCopy(canvas);
    if (const int error = av_frame_make_writable(d->frame.get()); error < 0)
        return d->problem(reasonOf(error));
    const std::uint8_t* planes[] = { source.constBits() };
    const int strides[] = { static_cast<int>(source.bytesPerLine()) };
    sws_scale(
        d->scale.get(), planes, strides, 0, source.height(), d->frame->data, d->frame->linesize);
    d->frame->pts = d->framesWritten;
    if (auto problem = d->encode(d->frame.get()))
        return problem;
    ++d->framesWritten;
    return std::nullopt;
}

std::optional<QString> FfmpegVideoWriter::finish()
{
    if (auto problem = d->encode(nullptr))
        return problem;
    if (const int error = av_write_trailer(d->container.get()); error < 0)
        return d->problem(reasonOf(error));
    // Writes are buffered: the last of them can fail only now, and closing does not say so.
    avio_flush(d->container->pb);
    if (const int error = d->container->pb->error; error < 0)
        return d->problem(reasonOf(error));
    if (const int error = avio_closep(&d->container->pb); error < 0)
        return d->problem(reasonOf(error));
    d->finished = true;
    return std::nullopt;
}

} // namespace canvasfall
