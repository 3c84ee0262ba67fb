/*
 * Adapts WicPictureDecoder to the run's decoder interface. The decoder is made on the first read,
 * and m_read records whether that read succeeded. takePicture hands the last picture's pixels over
 * once.
 */
#include "WicRunDecoder.h"

#include "PixelsPicture.h"
#include "screensaver/LandscapeAtDusk.h"

#include <utility>

namespace canvasfall::win32 {

namespace {

// What the paint driver and the error output know the built-in picture by: a path no file can
// have.
constexpr const char* BuiltInPictureName = ":built-in picture";

} // namespace

WicRunDecoder::WicRunDecoder(PixelSize screen, FitMode fit, std::uint32_t background)
    : m_screen(screen)
    , m_fit(fit)
    , m_background(background)
{
}

WicPictureDecoder& WicRunDecoder::decoder()
{
    if (!m_decoder)
        m_decoder = std::make_unique<WicPictureDecoder>(m_screen, m_fit, m_background);
    return *m_decoder;
}

std::optional<std::string> WicRunDecoder::decode(const std::string& path)
{
    auto problem = decoder().decode(path);
    m_read = !problem;
    return problem;
}

std::optional<std::string> WicRunDecoder::decodeBuiltIn()
{
    auto problem = decoder().readPixels(LandscapeAtDusk::Size, LandscapeAtDusk::pixels());
    m_read = !problem;
    return problem;
}

std::shared_ptr<const RunPicture> WicRunDecoder::takePicture()
{
    // Clears the flag, so a failed read or a second call without a new read gives no picture.
    if (!std::exchange(m_read, false))
        return nullptr;
    return std::make_shared<PixelsPicture>(decoder().placement().scaled, decoder().takePixels());
}

std::string WicRunDecoder::nameOf(const std::string& path) const
{
    // An empty path stands for the built-in picture.
    return path.empty() ? BuiltInPictureName : path;
}

} // namespace canvasfall::win32
