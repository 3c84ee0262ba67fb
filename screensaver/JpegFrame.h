#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace canvasfall {

// The frame of a JPEG file as its markers declare it, read before anything is decoded, and the
// memory libjpeg sets aside for it. A baseline JPEG whose first scan holds every component is
// decoded row by row and can be scaled while it is decoded; a progressive or arithmetic-coded one,
// or one whose components come in scans of their own, needs the coefficients of the whole picture
// at its natural size first (two bytes a sample), however small it is shown: a file of a few
// kilobytes can declare 60000 x 60000 pixels and ask for 10 GiB.
class JpegFrame {
public:
    struct Component {
        int horizontalSampling = 1;
        int verticalSampling = 1;
    };

    enum class Status {
        Read,
        // The frame lies further on: bytesWanted says how much of the file to look at.
        NeedMoreBytes,
        // Not a JPEG libjpeg would decode, or one whose size it cannot learn before decoding.
        Unreadable,
    };

    // Reads the markers at the start of a file, up to its first scan. The frame's facts below
    // hold when its status is Read.
    static JpegFrame read(std::span<const unsigned char> start);

    Status status() const { return m_status; }
    // How much of the file to look at, when NeedMoreBytes.
    std::size_t bytesWanted() const { return m_bytesWanted; }

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<Component>& components() const { return m_components; }
    // Whether libjpeg keeps the coefficients of the whole picture before it gives the first row.
    bool needsWholeCoefficients() const { return m_wholeCoefficients; }
    // What libjpeg itself allocates to decode the picture, its output rows aside: the whole
    // picture's coefficients when it needs them, else some rows of samples for each component.
    std::int64_t decoderBytes() const;

private:
    Status m_status = Status::Unreadable;
    std::size_t m_bytesWanted = 0;
    int m_width = 0;
    int m_height = 0;
    std::vector<Component> m_components;
    bool m_wholeCoefficients = false;
};

} // namespace canvasfall
