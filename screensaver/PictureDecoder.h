#pragma once

#include <optional>
#include <string>

namespace canvasfall {

// Reads the picture a list entry names, for the picture cycle. The picture itself stays with the
// decoder, in whatever form the platform paints; the cycle only learns whether there is one.
class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;

    // Reads the picture at path (the entry's bytes, UTF-8 or not) and keeps it; or the reason it
    // cannot be shown, in words a person can read.
    virtual std::optional<std::string> decode(const std::string& path) = 0;

    // From the next decode on, a picture narrower or lower than minimumSide is refused without
    // being decoded, judged on the size its file declares; 0 reads every size. The cycle sets it
    // before each decode, since it applies to some entries only. A decoder that cannot judge a
    // size before decoding ignores it and shows every picture, as before there was a minimum.
    virtual void setMinimumSide(int minimumSide) { static_cast<void>(minimumSide); }

    // Whether the picture decode refused last is one the person chose to leave out (one smaller
    // than the minimum size), which the cycle skips without a word: a folder of photographs
    // holds icons and thumbnails by the hundred, and each is no fault to report.
    virtual bool refusedQuietly() const { return false; }
};

} // namespace canvasfall
