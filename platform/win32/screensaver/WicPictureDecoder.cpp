#include "WicPictureDecoder.h"

#include "PictureHeader.h"
#include "VisibleFolderListing.h"
#include "WicPictureFormats.h"
#include "platform/win32/system/SystemError.h"
#include "platform/win32/system/WideText.h"
#include "screensaver/PictureFit.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <wincodec.h>
#include <wincodecsdk.h>
#include <windows.h>
#include <wrl/client.h>

namespace canvasfall::win32 {

namespace {

using Microsoft::WRL::ComPtr;

// The TIFF tag that JPEG and TIFF files from cameras use for the way the camera was held, and
// where a JPEG keeps it.
constexpr USHORT OrientationTag = 274;
constexpr const wchar_t* JpegOrientationQuery = L"/app1/ifd/{ushort=274}";

std::string reasonOf(HRESULT result)
{
    switch (result) {
    case WINCODEC_ERR_COMPONENTNOTFOUND:
        return "not a picture this system can read";
    case WINCODEC_ERR_BADHEADER:
    case WINCODEC_ERR_BADIMAGE:
    case WINCODEC_ERR_BADSTREAMDATA:
    case WINCODEC_ERR_STREAMREAD:
        return "the picture's data is damaged";
    default:
        break;
    }
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
    const std::string text = systemErrorText(static_cast<DWORD>(result));
    return text.starts_with("system error") ? std::string("error ") + code : text;
}

// The EXIF orientation (1 to 8) as the turn and flip that shows the picture upright.
WICBitmapTransformOptions transformFor(unsigned orientation)
{
    switch (orientation) {
    case 2:
        return WICBitmapTransformFlipHorizontal;
    case 3:
        return WICBitmapTransformRotate180;
    case 4:
        return WICBitmapTransformFlipVertical;
    case 5:
        return static_cast<WICBitmapTransformOptions>(
            WICBitmapTransformRotate90 | WICBitmapTransformFlipHorizontal);
    case 6:
        return WICBitmapTransformRotate90;
    case 7:
        return static_cast<WICBitmapTransformOptions>(
            WICBitmapTransformRotate270 | WICBitmapTransformFlipHorizontal);
    case 8:
        return WICBitmapTransformRotate270;
    default:
        return WICBitmapTransformRotate0;
    }
}

// A TIFF's own directory, read through the frame's metadata blocks: Wine's query reader crashed
// on a TIFF whose directory points at itself, where a block it could not read was missing.
unsigned tiffOrientationOf(IWICBitmapFrameDecode* frame)
{
    ComPtr<IWICMetadataBlockReader> blocks;
    UINT count = 0;
    if (FAILED(frame->QueryInterface(IID_PPV_ARGS(&blocks))) || FAILED(blocks->GetCount(&count)))
        return 1;
    for (UINT index = 0; index < count; ++index) {
        ComPtr<IWICMetadataReader> reader;
        if (FAILED(blocks->GetReaderByIndex(index, &reader)) || reader == nullptr)
            continue;
        PROPVARIANT id;
        PropVariantInit(&id);
        id.vt = VT_UI2;
        id.uiVal = OrientationTag;
        PROPVARIANT value;
        PropVariantInit(&value);
        unsigned orientation = 0;
        if (SUCCEEDED(reader->GetValue(nullptr, &id, &value)) && value.vt == VT_UI2)
            orientation = value.uiVal;
        PropVariantClear(&value);
        if (orientation != 0)
            return orientation;
    }
    return 1;
}

unsigned orientationOf(IWICBitmapDecoder* decoder, IWICBitmapFrameDecode* frame)
{
    GUID container {};
    if (FAILED(decoder->GetContainerFormat(&container)))
        return 1;
    if (IsEqualGUID(container, GUID_ContainerFormatTiff))
        return tiffOrientationOf(frame);
    ComPtr<IWICMetadataQueryReader> reader;
    if (!IsEqualGUID(container, GUID_ContainerFormatJpeg)
        || FAILED(frame->GetMetadataQueryReader(&reader)))
        return 1;
    PROPVARIANT value;
    PropVariantInit(&value);
    unsigned orientation = 1;
    if (SUCCEEDED(reader->GetMetadataByName(JpegOrientationQuery, &value)) && value.vt == VT_UI2
        && value.uiVal != 0)
        orientation = value.uiVal;
    PropVariantClear(&value);
    return orientation;
}

// What a decoder may hold at once while it reads a picture: Windows' decoders, and Wine's all the
// more, keep a whole frame at its declared size before the scaler sees a row, whatever size the
// picture is shown at. The rest of the run's ceiling is the program's own.
constexpr std::int64_t DecodeMemoryLimit
    = PictureFit::RunMemoryCeiling - PictureFit::RunMemoryBesidesPictures;

std::int64_t bytesPerPixelOf(IWICImagingFactory* factory, IWICBitmapFrameDecode* frame)
{
    // A format the system does not describe counts as the largest common one, 64 bits a pixel.
    constexpr std::int64_t Unknown = 8;
    WICPixelFormatGUID format {};
    ComPtr<IWICComponentInfo> component;
    ComPtr<IWICPixelFormatInfo> pixelFormat;
    UINT bits = 0;
    if (FAILED(frame->GetPixelFormat(&format))
        || FAILED(factory->CreateComponentInfo(format, &component))
        || FAILED(component.As(&pixelFormat)) || FAILED(pixelFormat->GetBitsPerPixel(&bits))
        || bits == 0)
        return Unknown;
    return (static_cast<std::int64_t>(bits) + 7) / 8;
}

// What the decoder of a format whose header PictureHeader does not read holds for the frame.
std::int64_t decodeBytes(IWICImagingFactory* factory, IWICBitmapFrameDecode* frame)
{
    UINT width = 0;
    UINT height = 0;
    if (FAILED(frame->GetSize(&width, &height)))
        return 0;
    // Each side below 2^32 and at most 32 bytes a pixel: no overflow.
    return static_cast<std::int64_t>(width) * height * bytesPerPixelOf(factory, frame);
}

std::string tooLargeToRead(std::int64_t width, std::int64_t height)
{
    return "too large to read at " + std::to_string(width) + " x " + std::to_string(height)
        + " pixels";
}

std::uint32_t blend(std::uint32_t pixel, std::uint32_t background)
{
    const std::uint32_t alpha = pixel >> 24;
    if (alpha == 255)
        return pixel;
    std::uint32_t result = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t front = (pixel >> shift) & 0xFF;
        const std::uint32_t back = (background >> shift) & 0xFF;
        result |= ((front * alpha + back * (255 - alpha) + 127) / 255) << shift;
    }
    return result;
}

} // namespace

WicPictureDecoder::WicPictureDecoder(PixelSize screen, FitMode fit, std::uint32_t background)
    : m_screen(screen)
    , m_fit(fit)
    , m_background(background)
{
    CoCreateInstance(
        CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&m_factory));
}

WicPictureDecoder::~WicPictureDecoder()
{
    if (m_factory != nullptr)
        m_factory->Release();
}

std::string WicPictureDecoder::refuseAsTooSmall(PixelSize size)
{
    m_refusedQuietly = true;
    return PictureFit::belowMinimumReason(size, m_minimumSide);
}

std::optional<std::string> WicPictureDecoder::decode(const std::string& path)
{
    m_refusedQuietly = false;
    if (m_factory == nullptr)
        return "the Windows Imaging Component is not available";
    const std::wstring widePath = toWide(path);
    if (GetFileAttributesW(widePath.c_str()) == INVALID_FILE_ATTRIBUTES)
        return systemErrorText(GetLastError());

    // Judged on the size the header declares before a decoder sees the file: a file of a few
    // bytes can declare a picture that would take gigabytes to decode, and some decoders read
    // the whole of it as soon as they are handed the file.
    const std::optional<PictureHeader> header = PictureHeader::read(widePath);
    if (header && PictureFit::belowMinimumSize(header->size, m_minimumSide))
        return refuseAsTooSmall(header->size);
    if (header && header->decodeBytes > DecodeMemoryLimit)
        return tooLargeToRead(header->size.width, header->size.height);

    ComPtr<IWICBitmapDecoder> decoder;
    HRESULT result = m_factory->CreateDecoderFromFilename(
        widePath.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand, &decoder);
    // An animated picture shows its first frame.
    ComPtr<IWICBitmapFrameDecode> frame;
    if (SUCCEEDED(result))
        result = decoder->GetFrame(0, &frame);
    if (FAILED(result))
        return reasonOf(result);
    // Decoders of other formats read nothing yet: the frame's size is asked before any pixel.
    UINT width = 0;
    UINT height = 0;
    if (FAILED(result = frame->GetSize(&width, &height)))
        return reasonOf(result);
    if (const PixelSize size { static_cast<int>(width), static_cast<int>(height) };
        PictureFit::belowMinimumSize(size, m_minimumSide))
        return refuseAsTooSmall(size);
    if (decodeBytes(m_factory, frame.Get()) > DecodeMemoryLimit)
        return tooLargeToRead(width, height);

    ComPtr<IWICBitmapSource> source = frame;
    const WICBitmapTransformOptions transform
        = transformFor(orientationOf(decoder.Get(), frame.Get()));
    if (transform != WICBitmapTransformRotate0) {
        ComPtr<IWICBitmapFlipRotator> rotator;
        if (SUCCEEDED(m_factory->CreateBitmapFlipRotator(&rotator))
            && SUCCEEDED(rotator->Initialize(source.Get(), transform)))
            source = rotator;
    }
    return readSource(source.Get(), path);
}

std::optional<std::string> WicPictureDecoder::readPixels(
    PixelSize size, const std::vector<std::uint32_t>& pixels)
{
    if (m_factory == nullptr)
        return "the Windows Imaging Component is not available";
    if (size.isEmpty() || static_cast<std::int64_t>(pixels.size()) != size.pixels())
        return "the picture is empty";
    ComPtr<IWICBitmap> bitmap;
    // 0xFFRRGGBB in memory is blue, green, red and alpha byte by byte.
    const HRESULT result = m_factory->CreateBitmapFromMemory(static_cast<UINT>(size.width),
        static_cast<UINT>(size.height), GUID_WICPixelFormat32bppBGRA,
        static_cast<UINT>(size.width) * 4, static_cast<UINT>(pixels.size() * 4),
        reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(pixels.data())), &bitmap);
    if (FAILED(result))
        return reasonOf(result);
    return readSource(bitmap.Get(), "the built-in picture");
}

std::optional<std::string> WicPictureDecoder::readSource(
    IWICBitmapSource* original, const std::string& name)
{
    ComPtr<IWICBitmapSource> source = original;
    HRESULT result = S_OK;
    UINT width = 0;
    UINT height = 0;
    if (FAILED(result = source->GetSize(&width, &height)))
        return reasonOf(result);

    const PicturePlacement placement
        = PictureFit::place({ static_cast<int>(width), static_cast<int>(height) }, m_screen, m_fit);
    if (placement.scaled.isEmpty())
        return "the picture is empty";
    if (const std::string note = PictureFit::shrinkNote(placement); !note.empty())
        OutputDebugStringW(toWide("Canvasfall: " + name + ": " + note + "\n").c_str());
    if (placement.scaled != placement.natural) {
        ComPtr<IWICBitmapScaler> scaler;
        if (FAILED(result = m_factory->CreateBitmapScaler(&scaler))
            || FAILED(
                result = scaler->Initialize(source.Get(), static_cast<UINT>(placement.scaled.width),
                    static_cast<UINT>(placement.scaled.height), WICBitmapInterpolationModeFant)))
            return reasonOf(result);
        source = scaler;
    }

    ComPtr<IWICFormatConverter> converter;
    if (FAILED(result = m_factory->CreateFormatConverter(&converter))
        || FAILED(result = converter->Initialize(source.Get(), GUID_WICPixelFormat32bppBGRA,
                      WICBitmapDitherTypeNone, nullptr, 0.0, WICBitmapPaletteTypeCustom)))
        return reasonOf(result);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(placement.scaled.pixels()));
    const UINT stride = static_cast<UINT>(placement.scaled.width) * 4;
    if (FAILED(result = converter->CopyPixels(nullptr, stride, static_cast<UINT>(pixels.size() * 4),
                   reinterpret_cast<BYTE*>(pixels.data()))))
        return reasonOf(result);
    // Transparent parts show the canvas's background, as they would on the canvas itself.
    for (std::uint32_t& pixel : pixels)
        pixel = blend(pixel, m_background);

    m_placement = placement;
    m_pixels = std::move(pixels);
    return std::nullopt;
}

PictureFolders WicPictureDecoder::folders()
{
    // Every format the system's decoders read, HEIC and AVIF among them where their codecs are
    // installed; and not what Windows hides.
    PictureFolders folders([] { return WicPictureFormats::extensions(); });
    folders.setListing(&VisibleFolderListing::list);
    return folders;
}

std::vector<std::uint32_t> WicPictureDecoder::scaledPixels(
    const std::vector<std::uint32_t>& pixels, PixelSize from, PixelSize to)
{
    if (to.isEmpty() || static_cast<std::int64_t>(pixels.size()) != from.pixels())
        return {};
    std::vector<std::uint32_t> scaled(static_cast<std::size_t>(to.pixels()));
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICBitmap> bitmap;
    ComPtr<IWICBitmapScaler> scaler;
    // 0xFFRRGGBB in memory is blue, green, red and alpha byte by byte.
    if (FAILED(CoCreateInstance(
            CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)))
        || FAILED(factory->CreateBitmapFromMemory(static_cast<UINT>(from.width),
            static_cast<UINT>(from.height), GUID_WICPixelFormat32bppBGRA,
            static_cast<UINT>(from.width) * 4, static_cast<UINT>(pixels.size() * 4),
            reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(pixels.data())), &bitmap))
        || FAILED(factory->CreateBitmapScaler(&scaler))
        || FAILED(scaler->Initialize(bitmap.Get(), static_cast<UINT>(to.width),
            static_cast<UINT>(to.height), WICBitmapInterpolationModeFant))
        || FAILED(scaler->CopyPixels(nullptr, static_cast<UINT>(to.width) * 4,
            static_cast<UINT>(scaled.size() * 4), reinterpret_cast<BYTE*>(scaled.data()))))
        return {};
    return scaled;
}

} // namespace canvasfall::win32
