// Writes the bundled demo pictures, the default picture and the preview picture into a data
// folder. Usage: make-demo-pictures DATA_FOLDER
#include "DemoPictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>

namespace {

// QImageWriter takes the format from the file suffix. A negative quality leaves the writer's
// default, so only the JPEG calls pass one. Success is reported on stdout and failure on stderr.
bool save(const QImage& image, const QString& path, int quality = -1)
{
    QImageWriter writer(path);
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image)) {
        std::fprintf(stderr, "make-demo-pictures: cannot write %s: %s\n", qPrintable(path),
            qPrintable(writer.errorString()));
        return false;
    }
    std::printf("%s (%dx%d)\n", qPrintable(path), image.width(), image.height());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Text needs a font database, and that needs a platform; no display is wanted.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication takes argc by reference and removes the Qt options it recognises, so the
    // argument count is checked only after it is built.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-demo-pictures DATA_FOLDER\n");
        return 2;
    }
    const QDir data(QString::fromLocal8Bit(argv[1]));
    // mkpath also creates the data folder itself when it is missing. Exit code 1 means a file
    // could not be made; 2 is kept for a usage error.
    if (!data.mkpath(QStringLiteral("pictures"))) {
        std::fprintf(stderr, "make-demo-pictures: cannot create %s/pictures\n", argv[1]);
        return 1;
    }
    constexpr int PhotoQuality = 90;
    // The trailing slash lets each file name be appended directly.
    const QString pictures = data.filePath(QStringLiteral("pictures/"));
    bool ok = true;
    // &= rather than && keeps one failed picture from stopping the rest, while any failure still
    // makes the exit code 1.
    ok &= save(demo::paintLakeLandscape({ 1920, 1080 }, demo::LandscapeLight::Sunset),
        pictures + QStringLiteral("lake-at-sunset.jpg"), PhotoQuality);
    ok &= save(demo::paintFlower({ 1024, 768 }), pictures + QStringLiteral("pink-flower.jpg"),
        PhotoQuality);
    ok &= save(demo::paintCityAtDusk({ 1024, 768 }), pictures + QStringLiteral("city-at-dusk.jpg"),
        PhotoQuality);
    ok &= save(
        demo::paintCartoonHouse({ 800, 600 }), pictures + QStringLiteral("cartoon-house.png"));
    ok &= save(demo::paintGeometricShapes({ 640, 480 }), pictures + QStringLiteral("shapes.bmp"));
    ok &= save(demo::paintDefaultPicture({ 1024, 768 }),
        data.filePath(QStringLiteral("default.jpg")), PhotoQuality);
    ok &= save(
        demo::paintPreviewPicture({ 153, 115 }), data.filePath(QStringLiteral("preview.png")));
    return ok ? 0 : 1;
}
