/*
 * Reads an asset image, or just its size, through a QImageReader that readAsNamed ties to the
 * format of the file name's ending.
 */
#include "platform/qt/qt_image_files.h"

#include <QFileInfo>
#include <QImageReader>

namespace assistant::platform::qt {
namespace {

void readAsNamed(QImageReader& reader, const QString& path) {
    reader.setFileName(path);
    reader.setFormat(QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
}

}  // namespace

QImage readImageFile(const QString& path) {
    QImageReader reader;
    readAsNamed(reader, path);
    return reader.read();
}

QSize imageFileSize(const QString& path) {
    QImageReader reader;
    readAsNamed(reader, path);
    const QSize size = reader.size();
    // Some formats cannot tell their size without decoding; only then is the whole image read.
    if (size.isValid()) return size;
    return readImageFile(path).size();
}

}  // namespace assistant::platform::qt
