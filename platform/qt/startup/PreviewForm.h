#pragma once

#include <QImage>
#include <QWidget>

namespace canvasfall {

class DataFolder;

// The small window a screensaver host shows in its preview monitor: a fixed picture, unscaled
// at the top-left corner, on black. It shows no setting, takes no input and plays no music.
class PreviewForm : public QWidget {
public:
    static constexpr QSize PictureSize { 153, 115 };

    explicit PreviewForm(QImage picture, QWidget* parent = nullptr);

    // The data folder's "preview.png", or the drawn picture when that cannot be loaded.
    static QImage pictureFrom(const DataFolder& dataFolder);

    // A small landscape painted in code, so a preview always has something to show.
    static QImage builtInPicture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};

} // namespace canvasfall
