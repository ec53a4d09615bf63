// Read access to a compiled HTML help file (.chm) through chmlib: its pages and
// pictures by path, its title and its start page.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

struct chmFile;

namespace assistant::platform::qt {

class ChmArchive {
public:
    // Empty when the file cannot be opened as a help file.
    static std::optional<ChmArchive> open(const QString& path);

    // path: inside the archive, starting with "/".
    std::optional<QByteArray> read(const QString& path) const;
    // The start page named by the help project, else the first page found.
    QString defaultTopic() const;
    QString title() const;
    // The Windows locale identifier that the help was compiled for; 0 when it names none.
    std::uint32_t language() const;
    // The contents (.hhc) and the index (.hhk) named by the help project, else
    // the first of their kind found; empty when the file has none.
    QString contentsPath() const;
    QString indexPath() const;
    // Every page (.htm, .html), in the archive's order.
    QStringList pages() const;

private:
    struct Close {
        void operator()(chmFile* file) const;
    };
    explicit ChmArchive(chmFile* file);
    QByteArray systemEntry(int code) const;
    QByteArray systemText(int code) const;  // the entry up to its first NUL
    QString namedOrFirst(int code, const QString& suffix) const;
    QStringList paths(const QStringList& suffixes) const;

    std::unique_ptr<chmFile, Close> file_;
};

}  // namespace assistant::platform::qt
