/*
 * Lists the file name extensions the system's imaging component reads and turns them into a file
 * dialog's filter. extensions() starts COM for the call if the thread lacks it, walks the
 * registered WIC decoders, asks each one for its extension list and parses it with addExtensions.
 * When no decoder can be listed, it falls back to the built-in set. The result is sorted and kept
 * free of duplicates, and dialogFilter builds its strings from that list.
 */
#include "WicPictureFormats.h"

#include "platform/win32/system/WideText.h"

#include <algorithm>
#include <objbase.h>
#include <wincodec.h>
#include <wrl/client.h>

namespace canvasfall::win32 {

using Microsoft::WRL::ComPtr;

namespace {

// What the decoders built into every WIC read, for a system whose decoders cannot be listed.
const std::vector<std::string>& builtInExtensions()
{
    static const std::vector<std::string> extensions
        = { "bmp", "dib", "gif", "jpe", "jpeg", "jpg", "png", "tif", "tiff" };
    return extensions;
}

// COM on this thread for as long as it lives, if the thread has none yet: the walk's thread may
// not have started it.
class ComForThisThread {
public:
    // S_FALSE (COM already started in this mode) also counts as started and is balanced by
    // CoUninitialize; a thread in another apartment mode fails here and is left as it is.
    ComForThisThread()
        : m_started(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
    {
    }
    ~ComForThisThread()
    {
        if (m_started)
            CoUninitialize();
    }
    ComForThisThread(const ComForThisThread&) = delete;
    ComForThisThread& operator=(const ComForThisThread&) = delete;

private:
    bool m_started;
};

// ".bmp,.dib,.rle" as a decoder lists them (Windows between commas, Wine between semicolons):
// the names without the dots, in lower case.
void addExtensions(const std::wstring& list, std::vector<std::string>& extensions)
{
    std::size_t start = 0;
    // Uses <= so a list that ends in a separator, or an empty list, still yields one last (empty)
    // name, which is skipped below; the loop stops once start passes the end.
    while (start <= list.size()) {
        std::size_t end = list.find_first_of(L",;", start);
        if (end == std::wstring::npos)
            end = list.size();
        std::wstring name = list.substr(start, end - start);
        // Leading spaces and dots go, then trailing spaces: " .JPG " becomes "JPG", then "jpg"
        // after the ASCII-only lowering below.
        name.erase(0, name.find_first_not_of(L" ."));
        name.erase(name.find_last_not_of(L' ') + 1);
        std::string extension = toUtf8(name);
        std::transform(extension.begin(), extension.end(), extension.begin(),
            [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
        if (!extension.empty())
            extensions.push_back(std::move(extension));
        start = end + 1;
    }
}

} // namespace

std::vector<std::string> WicPictureFormats::extensions()
{
    const ComForThisThread com;
    std::vector<std::string> extensions;
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IEnumUnknown> decoders;
    if (SUCCEEDED(CoCreateInstance(
            CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)))
        && SUCCEEDED(factory->CreateComponentEnumerator(
            WICDecoder, WICComponentEnumerateDefault, &decoders))) {
        ComPtr<IUnknown> component;
        ULONG fetched = 0;
        // Next returns S_FALSE once the decoders run out, which ends the loop.
        while (decoders->Next(1, &component, &fetched) == S_OK && fetched == 1) {
            ComPtr<IWICBitmapDecoderInfo> decoder;
            UINT length = 0;
            if (SUCCEEDED(component.As(&decoder))
                && SUCCEEDED(decoder->GetFileExtensions(0, nullptr, &length)) && length > 0) {
                std::wstring list(length, L'\0');
                if (SUCCEEDED(decoder->GetFileExtensions(length, list.data(), &length))) {
                    // Cuts the buffer at its first NUL so the terminator does not become part of
                    // the last name.
                    list.resize(
                        list.find(L'\0') == std::wstring::npos ? list.size() : list.find(L'\0'));
                    addExtensions(list, extensions);
                }
            }
            component.Reset();
        }
    }
    // Also reached when the factory or the enumerator cannot be made.
    if (extensions.empty())
        extensions = builtInExtensions();
    std::sort(extensions.begin(), extensions.end());
    // An extension listed by more than one decoder is kept once.
    extensions.erase(std::unique(extensions.begin(), extensions.end()), extensions.end());
    return extensions;
}

std::wstring WicPictureFormats::dialogFilter(const std::vector<std::string>& extensions)
{
    std::wstring patterns;
    for (const std::string& extension : extensions) {
        if (!patterns.empty())
            patterns += L';';
        patterns += L"*." + toWide(extension);
    }
    // For {"bmp","jpg"} this gives "Pictures (*.bmp;*.jpg)\0*.bmp;*.jpg\0All (*.*)\0*.*\0", and
    // the string's own terminator adds the final NUL. An empty list gives "Pictures ()" with an
    // empty pattern.
    std::wstring filter = L"Pictures (" + patterns + L")";
    filter += L'\0';
    filter += patterns;
    filter += L'\0';
    filter += L"All (*.*)";
    filter += L'\0';
    filter += L"*.*";
    filter += L'\0';
    return filter;
}

} // namespace canvasfall::win32
