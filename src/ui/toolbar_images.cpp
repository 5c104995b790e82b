// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/toolbar_images.h"

#include <QDir>
#include <QPainter>
#include <QSvgRenderer>
#include <array>

#include "commands/command_table.h"
#include "ui/theme_colours.h"

// The images live in a static library: its resources must be registered by hand, once.
static void InitToolbarResources() {
    // The static's initialiser runs on the first call only, so the resource is registered once
    // however often this is called.
    static const bool registered = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    (void)registered;
}

namespace wayloom {

namespace {

QString ImagePath(int image) {
    InitToolbarResources();
    // The files are named "NN-what.svg" after their image index.
    if (!IsToolbarImage(image)) return {};
    // Image 7 gives the pattern "07-*.svg" and the first listed match is taken; no match, or an
    // index outside the toolbar's, gives an empty path.
    const QString pattern = QStringLiteral("%1-*.svg").arg(image, 2, 10, QLatin1Char('0'));
    const QStringList files = QDir(QStringLiteral(":/toolbar")).entryList({pattern}, QDir::Files);
    return files.isEmpty() ? QString() : QStringLiteral(":/toolbar/") + files.front();
}

QImage Render(const QString& path, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The transparent fill keeps whatever the SVG does not paint see-through.
    image.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

}  // namespace

QImage ToolbarImage(int image, int size) {
    const QString path = ImagePath(image);
    return path.isEmpty() ? QImage() : Render(path, QSize(size, size));
}

QImage HotImage(const QImage& image) {
    // The image is converted to non-premultiplied ARGB32 so each channel holds its plain colour
    // value before it is raised.
    QImage hot = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < hot.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(hot.scanLine(y));
        for (int x = 0; x < hot.width(); ++x) {
            // The 232 bound keeps the result within a byte: 200 becomes 220, 231 becomes 254, and
            // 232 or above goes straight to 255.
            const auto lift = [](int c) { return c < 232 ? c * 11 / 10 : 255; };
            const QRgb p = line[x];
            line[x] = qRgba(lift(qRed(p)), lift(qGreen(p)), lift(qBlue(p)), qAlpha(p));
        }
    }
    return hot;
}

QImage ReadableOn(QImage image, const QColor& band) {
    // On a light band the image is returned unchanged, without conversion.
    if (!IsDark(band)) return image;
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Fully transparent pixels are skipped; every other pixel keeps its alpha, and only
            // its colour is moved away from the band.
            if (qAlpha(line[x]) == 0) continue;
            const QColor drawn = KeepContrast(QColor::fromRgb(line[x]), band, MinimumGlyphContrast);
            line[x] = qRgba(drawn.red(), drawn.green(), drawn.blue(), qAlpha(line[x]));
        }
    }
    return image;
}

QIcon ToolbarIcon(int image, const QColor& band) {
    // Light icons are cached per index for good. Dark ones are cached only for the last dark band
    // seen, and a different dark band empties that cache.
    static std::array<QIcon, ToolbarImageCount> lightIcons;
    static std::array<QIcon, ToolbarImageCount> darkIcons;
    static QRgb darkBand = 0;
    if (!IsToolbarImage(image)) return {};
    // An invalid band, or a light one, uses the light cache and the images as drawn.
    const bool dark = band.isValid() && IsDark(band);
    if (dark && band.rgb() != darkBand) {
        darkIcons = {};  // another dark band: the variants are drawn anew
        darkBand = band.rgb();
    }
    QIcon& icon = (dark ? darkIcons : lightIcons)[static_cast<std::size_t>(image)];
    if (icon.isNull()) {
        // Each size adds a normal pixmap and its hot variant under Active, so a built icon holds
        // four pixmaps.
        for (const int size : {SmallImageSize, LargeImageSize}) {
            const QImage normal = dark ? ReadableOn(ToolbarImage(image, size), band) : ToolbarImage(image, size);
            icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal);
            icon.addPixmap(QPixmap::fromImage(HotImage(normal)), QIcon::Active);
        }
    }
    return icon;
}

QImage ChevronImage() {
    InitToolbarResources();
    return Render(QStringLiteral(":/toolbar/chevron.svg"), QSize(ChevronWidth, ChevronHeight));
}

QCursor CutOffButtonsCursor() {
    // An arrow with the chevron beside it.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The arrow's tip is at (1, 1), the cursor's hotspot. The chevron is drawn at twice its size,
    // 16 by 10, below and to the right of the arrow.
    const QPolygonF arrow({{1, 1}, {1, 17}, {5, 13}, {8, 20}, {11, 19}, {8, 12}, {13, 12}});
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(Qt::black);
    p.drawPolygon(arrow);
    p.drawImage(QRect(14, 14, 2 * ChevronWidth, 2 * ChevronHeight), ChevronImage());
    return QCursor(pixmap, 1, 1);
}

}  // namespace wayloom
