// Images read from the program's asset files.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace assistant::platform::qt {

// Read as the format that its name ends in. Left to guess, Qt asks every image
// plugin it has whether it can read the file, and each plugin it asks stays loaded.
// A null image when the file is missing or unreadable.
QImage readImageFile(const QString& path);
// Its size from the file's header alone; invalid when it cannot be read.
QSize imageFileSize(const QString& path);

}  // namespace assistant::platform::qt
