/*
 * Adds the alias file of a folder, where there is one, to the process's current fontconfig
 * configuration.
 */
#include "platform/qt/qt_font_aliases.h"

#include <QDir>
#include <QFile>

#include <fontconfig/fontconfig.h>

namespace assistant::platform::qt {

void loadFontAliases(const QString& folder) {
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(QString::fromLatin1(kFontAliasesFileName)));
    if (!QFile::exists(QString::fromLocal8Bit(path))) return;
    // FcFalse keeps fontconfig quiet should the file be gone by now.
    FcConfigParseAndLoad(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(path.constData()), FcFalse);
}

}  // namespace assistant::platform::qt
