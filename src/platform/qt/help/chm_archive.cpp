/*
 * Opens a .chm file with library functions looked up at run time and answers questions about it by
 * path or by suffix. read() resolves one object and copies it out; the entry helpers search what
 * it returns for /#SYSTEM, and paths() lists objects by their ending when an entry names nothing.
 * An archive object is made only by open(), after the functions were found, which is why the other
 * members use chmlib() without a null check. The functions are kept for the whole process, but
 * title, language and start page read /#SYSTEM again at each call.
 */
#include "platform/qt/help/chm_archive.h"

#include <QFile>

#include <chm_lib.h>
#include <dlfcn.h>

namespace assistant::platform::qt {
namespace {

// chmlib is opened with the first help file rather than linked: a resident that
// shows no help does not map it (nor the threads library that it links).
struct Chmlib {
    decltype(&chm_open) open = nullptr;
    decltype(&chm_close) close = nullptr;
    decltype(&chm_resolve_object) resolveObject = nullptr;
    decltype(&chm_retrieve_object) retrieveObject = nullptr;
    decltype(&chm_enumerate) enumerate = nullptr;
};

template <typename Function>
bool bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// All or nothing: if one function is missing, the partly filled table is dropped for an empty one,
// so a look at open alone tells whether the rest can be called. On success the library stays
// loaded, since the pointers are used until the process ends.
Chmlib loadChmlib() {
    Chmlib functions;
    void* library = dlopen("libchm.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library || !bind(library, "chm_open", functions.open) || !bind(library, "chm_close", functions.close) ||
        !bind(library, "chm_resolve_object", functions.resolveObject) ||
        !bind(library, "chm_retrieve_object", functions.retrieveObject) ||
        !bind(library, "chm_enumerate", functions.enumerate))
        return {};
    return functions;
}

// Null when the library or one of its functions is missing: no help file opens then.
const Chmlib* chmlib() {
    // Initialised once, by the first caller; a failed load is remembered too and not tried again.
    static const Chmlib functions = loadChmlib();
    return functions.open ? &functions : nullptr;
}

struct Listing {
    QStringList suffixes;
    QStringList paths;
};

// chmlib calls this for each object it enumerates; context is the Listing on the stack of paths().
// The break keeps a path from being listed twice when it fits more than one suffix.
int listPaths(chmFile*, chmUnitInfo* unit, void* context) {
    auto* listing = static_cast<Listing*>(context);
    const QString path = QString::fromUtf8(unit->path);
    for (const QString& suffix : listing->suffixes)
        if (path.endsWith(suffix, Qt::CaseInsensitive)) {
            listing->paths.append(path);
            break;
        }
    return CHM_ENUMERATOR_CONTINUE;
}

// "intro.htm" becomes "/intro.htm". An empty path stays empty, so that callers can still tell that
// no entry was there.
QString rooted(const QString& path) { return path.isEmpty() || path.startsWith(u'/') ? path : u'/' + path; }

}  // namespace

void ChmArchive::Close::operator()(chmFile* file) const { chmlib()->close(file); }

ChmArchive::ChmArchive(chmFile* file) : file_(file) {}

std::optional<ChmArchive> ChmArchive::open(const QString& path) {
    const Chmlib* library = chmlib();
    // The encoded name is a temporary that lives until the end of this statement, long enough for
    // the call.
    chmFile* file = library ? library->open(QFile::encodeName(path).constData()) : nullptr;
    if (!file) return std::nullopt;
    return ChmArchive(file);
}

std::optional<QByteArray> ChmArchive::read(const QString& path) const {
    chmUnitInfo unit{};
    if (chmlib()->resolveObject(file_.get(), path.toUtf8().constData(), &unit) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    // The buffer starts uninitialised because the call below fills it; a short read is turned away
    // before anyone sees the bytes.
    QByteArray bytes(static_cast<qsizetype>(unit.length), Qt::Uninitialized);
    const LONGINT64 got = chmlib()->retrieveObject(file_.get(), &unit, reinterpret_cast<unsigned char*>(bytes.data()),
                                                   0, static_cast<LONGINT64>(unit.length));
    // The sign is tested first: cast to unsigned, a negative result would look like a huge length.
    if (got < 0 || static_cast<LONGUINT64>(got) != unit.length) return std::nullopt;
    return bytes;
}

// The #SYSTEM object is a version number, then entries of a 16-bit code, a
// 16-bit length and that many bytes (2: start page, 3: title, 4: the language
// and flags), little-endian.
QByteArray ChmArchive::systemEntry(int code) const {
    const std::optional<QByteArray> system = read(QStringLiteral("/#SYSTEM"));
    if (!system) return {};
    // Through unsigned char, since a plain char may be signed and a byte such as 0xE9 would then
    // set all the high bits of the result.
    const auto byteAt = [&](qsizetype at) { return static_cast<unsigned>(static_cast<unsigned char>(system->at(at))); };
    // Starts behind the 4-byte version. With the bytes 03 00 05 00 at offset 4, the code is 3 and
    // the length 5: the value is at 8 to 12 and the next entry at 13.
    for (qsizetype at = 4; at + 4 <= system->size();) {
        const unsigned entryCode = byteAt(at) | byteAt(at + 1) << 8;
        const qsizetype length = byteAt(at + 2) | byteAt(at + 3) << 8;
        at += 4;
        // An entry that claims more bytes than are left ends the search, as no later entry could
        // be located.
        if (at + length > system->size()) break;
        if (entryCode == static_cast<unsigned>(code)) return system->mid(at, length);
        at += length;
    }
    return {};
}

QByteArray ChmArchive::systemText(int code) const {
    QByteArray value = systemEntry(code);
    if (const qsizetype end = value.indexOf('\0'); end >= 0) value.truncate(end);
    return value;
}

QStringList ChmArchive::paths(const QStringList& suffixes) const {
    Listing listing{suffixes, {}};
    // Ordinary files only: directories and the archive's internal objects, such as /#SYSTEM, are
    // not listed.
    chmlib()->enumerate(file_.get(), CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, listPaths, &listing);
    return listing.paths;
}

QStringList ChmArchive::pages() const { return paths({QStringLiteral(".htm"), QStringLiteral(".html")}); }

// The named path counts only if it can be read from the archive; otherwise the first object with
// the suffix is taken, and a null string is returned when there is none.
QString ChmArchive::namedOrFirst(int code, const QString& suffix) const {
    const QString named = rooted(QString::fromLatin1(systemText(code)));
    if (!named.isEmpty() && read(named)) return named;
    const QStringList found = paths({suffix});
    return found.isEmpty() ? QString() : found.front();
}

QString ChmArchive::defaultTopic() const {
    // A start page that the project names is returned without a lookup in the archive, so a later
    // read() of it may still come back empty.
    const QString topic = rooted(QString::fromLatin1(systemText(2)));
    if (!topic.isEmpty()) return topic;
    const QStringList all = pages();
    return all.isEmpty() ? QString() : all.front();
}

QString ChmArchive::contentsPath() const { return namedOrFirst(0, QStringLiteral(".hhc")); }

QString ChmArchive::indexPath() const { return namedOrFirst(1, QStringLiteral(".hhk")); }

// The help project's text is in the locale's character set, UTF-8 on Linux.
QString ChmArchive::title() const { return QString::fromUtf8(systemText(3)); }

// Entry 4 begins with the locale identifier, 32 bits little-endian.
std::uint32_t ChmArchive::language() const {
    const QByteArray entry = systemEntry(4);
    // A missing entry arrives here as an empty array and gives 0 as well.
    if (entry.size() < 4) return 0;
    std::uint32_t lcid = 0;
    // From the highest byte down: 09 04 00 00 gives 0x0409, which is 1033.
    for (int at = 3; at >= 0; --at) lcid = lcid << 8 | static_cast<unsigned char>(entry.at(at));
    return lcid;
}

}  // namespace assistant::platform::qt
