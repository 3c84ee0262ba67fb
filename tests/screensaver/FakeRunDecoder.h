#pragma once

#include "FakeRunPicture.h"
#include "screensaver/PictureFit.h"
#include "screensaver/RunDecoder.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace canvasfall {

// Picture files as a map from path to size, read for one screen by the fit rule; every read
// goes into a log. A file of size 0 x 0 cannot be shown, one of negative width is broken.
class FakeRunDecoder final : public RunDecoder {
public:
    static constexpr const char* BuiltInName = ":built-in";
    static constexpr PixelSize BuiltInSize { 16, 12 };

    struct Files {
        std::map<std::string, PixelSize> sizes;
        std::vector<std::string> reads;
        bool builtInFails = false;
    };

    FakeRunDecoder(Files& files, PixelSize screen, FitMode fit, PictureBudget budget)
        : m_files(files)
        , m_screen(screen)
        , m_fit(fit)
        , m_budget(budget)
    {
    }

    std::optional<std::string> decode(const std::string& path) override
    {
        m_files.reads.push_back(path);
        const auto found = m_files.sizes.find(path);
        if (found == m_files.sizes.end())
            return "no such file";
        PixelSize size = found->second;
        const bool broken = size.width < 0;
        if (broken)
            size.width = -size.width;
        else
            size = PictureFit::place(size, m_screen, m_fit, m_budget.resolved().maxPixels).scaled;
        m_picture = std::make_shared<FakeRunPicture>(
            size, static_cast<std::uint32_t>(path.size()), broken);
        return std::nullopt;
    }
    std::optional<std::string> decodeBuiltIn() override
    {
        if (m_files.builtInFails)
            return "out of memory";
        m_picture = std::make_shared<FakeRunPicture>(BuiltInSize);
        return std::nullopt;
    }
    std::shared_ptr<const RunPicture> takePicture() override { return std::move(m_picture); }
    std::string nameOf(const std::string& path) const override
    {
        return path.empty() ? BuiltInName : path;
    }

private:
    Files& m_files;
    PixelSize m_screen;
    FitMode m_fit;
    PictureBudget m_budget;
    std::shared_ptr<const RunPicture> m_picture;
};

} // namespace canvasfall
