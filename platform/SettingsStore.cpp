#include "platform/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>
#include <QUrl>
#include <map>
#include <memory>

namespace velumo {

StoredValue StoredValue::text(const QString &value)
{
    QByteArray bytes = value.toUtf8();
    bytes.append('\0');
    return {1, bytes};
}

StoredValue StoredValue::dword(qint32 value)
{
    const auto u = static_cast<quint32>(value);
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((u >> (8 * i)) & 0xFF);
    return {4, bytes};
}

namespace SettingsStore {

namespace {

constexpr quint32 kHKCurrentUser = 0x80000001;
constexpr quint32 kHKClassesRoot = 0x80000000;
constexpr quint32 kTypeString = 1;
constexpr quint32 kTypeDWord = 4;

// Written into a key made without values, so that the empty key exists. A raw "%" never
// appears in an encoded name, so no value can take this name.
const QString kKeyMarker = QStringLiteral("%key");
// The default value (empty name), as the registry's own export files write it; "@" is always
// percent-encoded in a real name.
const QString kDefaultValueName = QStringLiteral("@");

QString folderOverride;

// The files held open by the batches in force.
int batchDepth = 0;
std::map<QString, std::unique_ptr<QSettings>> batchFiles;

bool fileExists(const QString &file)
{
    return QFileInfo::exists(file) || batchFiles.count(file) > 0;
}

// A settings file opened for one call, or the one the batch in force holds; either way at its
// top level while the call uses it.
class OpenFile
{
public:
    explicit OpenFile(const QString &file)
    {
        if (batchDepth > 0) {
            std::unique_ptr<QSettings> &held = batchFiles[file];
            if (!held)
                held = std::make_unique<QSettings>(file, QSettings::IniFormat);
            m_settings = held.get();
        } else {
            m_owned = std::make_unique<QSettings>(file, QSettings::IniFormat);
            m_settings = m_owned.get();
        }
        toTop();
    }
    ~OpenFile() { toTop(); }
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;

    QSettings &settings() { return *m_settings; }
    // Writes the file now, unless a batch writes it later.
    Result finish()
    {
        if (!m_owned)
            return Success;
        m_settings->sync();
        return m_settings->status() == QSettings::NoError ? Success : AccessDenied;
    }

private:
    void toTop()
    {
        while (!m_settings->group().isEmpty())
            m_settings->endGroup();
    }

    std::unique_ptr<QSettings> m_owned;
    QSettings *m_settings = nullptr;
};

// What Linux answers where the registry held a system-wide entry.
struct Seed
{
    quint32 root;
    const char *path;
    const char *name;
    const char *text;
};
const Seed kSeeds[] = {
        // The user's default web browser.
        {kHKClassesRoot, "http\\shell\\open\\command", "", "xdg-open"},
};

QString rootName(quint32 root)
{
    switch (root) {
    case 0x80000000:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case 0x80000001:
        return QStringLiteral("HKEY_CURRENT_USER");
    case 0x80000002:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case 0x80000003:
        return QStringLiteral("HKEY_USERS");
    case 0x80000004:
        return QStringLiteral("HKEY_PERFORMANCE_DATA");
    case 0x80000005:
        return QStringLiteral("HKEY_CURRENT_CONFIG");
    case 0x80000006:
        return QStringLiteral("HKEY_DYN_DATA");
    default:
        return QStringLiteral("HKEY_%1").arg(root, 8, 16, QLatin1Char('0'));
    }
}

struct Location
{
    QString file;
    QStringList keyPath; // the key's components inside the file
    bool valid = false;  // false for a root the registry does not have
};

bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/');
}

// The entry of a folder whose name matches ignoring case; the name itself when none does.
QString matchIgnoringCase(const QString &dir, const QString &name)
{
    if (QFileInfo::exists(dir + u'/' + name))
        return name;
    const QStringList entries = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}

Location locate(quint32 root, const QString &path)
{
    Location loc;
    if (root < 0x80000000 || root > 0x80000006)
        return loc;
    loc.valid = true;
    const QStringList parts = path.split(u'\\', Qt::SkipEmptyParts);
    const QString base = folder();
    if (root == kHKCurrentUser && parts.size() >= 3
        && parts[0].compare(u"SOFTWARE", Qt::CaseInsensitive) == 0 && isPlainFileName(parts[1])
        && isPlainFileName(parts[2])) {
        const QString org = matchIgnoringCase(base, parts[1]);
        const QString app = matchIgnoringCase(base + u'/' + org, parts[2] + QStringLiteral(".ini"));
        loc.file = base + u'/' + org + u'/' + app;
        loc.keyPath = parts.mid(3);
        return loc;
    }
    loc.file = base + QStringLiteral("/Quelm/") + rootName(root) + QStringLiteral(".ini");
    loc.keyPath = parts;
    return loc;
}

QString encodeName(const QString &name)
{
    if (name.isEmpty())
        return kDefaultValueName;
    return QString::fromLatin1(QUrl::toPercentEncoding(name, " ()"));
}

QString decodeName(const QString &stored)
{
    if (stored == kDefaultValueName)
        return {};
    return QUrl::fromPercentEncoding(stored.toLatin1());
}

// The stored spelling of a name among the given entries, ignoring case.
QString findEntry(const QStringList &entries, const QString &name)
{
    for (const QString &entry : entries) {
        if (entry == kKeyMarker)
            continue;
        if (decodeName(entry).compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

// Enters the groups of the key path. With create set, missing groups get their encoded
// names; otherwise a missing group ends the walk with false.
bool enterKey(QSettings &settings, const QStringList &keyPath, bool create, bool *created)
{
    for (const QString &part : keyPath) {
        QString group = findEntry(settings.childGroups(), part);
        if (group.isEmpty()) {
            if (!create)
                return false;
            group = encodeName(part);
            if (created)
                *created = true;
        }
        settings.beginGroup(group);
    }
    return true;
}

QString toStoredText(const StoredValue &value)
{
    if (value.type == kTypeString && value.data.endsWith('\0')
        && value.data.indexOf('\0') == value.data.size() - 1)
        return QStringLiteral("sz:") + QString::fromUtf8(value.data.chopped(1));
    if (value.type == kTypeDWord && value.data.size() == 4) {
        quint32 u = 0;
        for (int i = 3; i >= 0; --i)
            u = (u << 8) | quint8(value.data[i]);
        return QStringLiteral("dword:%1").arg(u, 8, 16, QLatin1Char('0'));
    }
    return QStringLiteral("hex(%1):").arg(value.type) + QString::fromLatin1(value.data.toHex());
}

StoredValue fromStoredText(const QString &stored)
{
    if (stored.startsWith(u"sz:"))
        return StoredValue::text(stored.mid(3));
    if (stored.startsWith(u"dword:")) {
        bool ok = false;
        const quint32 u = stored.mid(6).toUInt(&ok, 16);
        if (ok)
            return StoredValue::dword(static_cast<qint32>(u));
    }
    if (stored.startsWith(u"hex(")) {
        const qsizetype close = stored.indexOf(QStringLiteral("):"));
        bool ok = false;
        const quint32 type = stored.mid(4, close - 4).toUInt(&ok);
        if (close > 4 && ok)
            return {type, QByteArray::fromHex(stored.mid(close + 2).toLatin1())};
    }
    // An entry edited by hand without a type reads as text.
    return StoredValue::text(stored);
}

bool fileOpens(const QString &file, Access access)
{
    if (!fileExists(file))
        return false;
    const QFileInfo info(file);
    return access == Access::Read || !info.exists() || info.isWritable();
}

std::optional<StoredValue> seeded(quint32 root, const QString &path, const QString &name)
{
    const QString key = QStringList(path.split(u'\\', Qt::SkipEmptyParts)).join(u'\\');
    for (const Seed &seed : kSeeds) {
        if (seed.root == root && key.compare(QLatin1String(seed.path), Qt::CaseInsensitive) == 0
            && name.compare(QLatin1String(seed.name), Qt::CaseInsensitive) == 0)
            return StoredValue::text(QString::fromLatin1(seed.text));
    }
    return std::nullopt;
}

bool seededKey(quint32 root, const QString &path)
{
    const QString key = QStringList(path.split(u'\\', Qt::SkipEmptyParts)).join(u'\\');
    for (const Seed &seed : kSeeds) {
        if (seed.root == root && key.compare(QLatin1String(seed.path), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

Result openForWrite(const Location &loc)
{
    if (!loc.valid)
        return InvalidParameter;
    const QFileInfo info(loc.file);
    if (!QDir().mkpath(info.absolutePath()))
        return AccessDenied;
    if (info.exists() && !info.isWritable())
        return AccessDenied;
    return Success;
}

} // namespace

void setFolder(const QString &path)
{
    folderOverride = path;
}

QString folder()
{
    if (!folderOverride.isEmpty())
        return folderOverride;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString fileFor(quint32 root, const QString &path)
{
    return locate(root, path).file;
}

std::optional<QString> unwritableFolder(quint32 root, const QString &path)
{
    const Location loc = locate(root, path);
    if (!loc.valid)
        return std::nullopt;
    const QFileInfo info(loc.file);
    const QString dir = QDir::toNativeSeparators(info.absolutePath());
    if (openForWrite(loc) != Success)
        return dir;
    // The folder's permission bits may not tell (another user's folder, a read-only mount):
    // only a file actually made there says it can be written.
    QTemporaryFile probe(info.absolutePath() + QStringLiteral("/.velumo-write-XXXXXX"));
    if (!probe.open())
        return dir;
    return std::nullopt;
}

bool keyExists(quint32 root, const QString &path, Access access)
{
    const Location loc = locate(root, path);
    if (!loc.valid)
        return false;
    if (fileOpens(loc.file, access)) {
        OpenFile file(loc.file);
        if (enterKey(file.settings(), loc.keyPath, false, nullptr))
            return true;
    }
    if (seededKey(root, path))
        return true;
    // The root keys themselves always exist.
    return path.split(u'\\', Qt::SkipEmptyParts).isEmpty();
}

Result createKey(quint32 root, const QString &path)
{
    const Location loc = locate(root, path);
    if (const Result r = openForWrite(loc); r != Success)
        return r;
    bool created = !fileExists(loc.file);
    OpenFile file(loc.file);
    enterKey(file.settings(), loc.keyPath, true, &created);
    if (!created)
        return Success;
    file.settings().setValue(kKeyMarker, QString());
    return file.finish();
}

Result deleteKey(quint32 root, const QString &path)
{
    const Location loc = locate(root, path);
    if (loc.valid && loc.keyPath.isEmpty())
        return AccessDenied; // a root key cannot be removed
    if (const Result r = openForWrite(loc); r != Success)
        return r;
    if (!fileExists(loc.file))
        return FileNotFound;
    OpenFile file(loc.file);
    QSettings &settings = file.settings();
    if (!enterKey(settings, loc.keyPath.mid(0, loc.keyPath.size() - 1), false, nullptr))
        return FileNotFound;
    const QString group = findEntry(settings.childGroups(), loc.keyPath.last());
    if (group.isEmpty())
        return FileNotFound;
    settings.remove(group);
    return file.finish();
}

std::optional<StoredValue> read(quint32 root, const QString &path, const QString &name,
                                Access access)
{
    const Location loc = locate(root, path);
    if (!loc.valid)
        return std::nullopt;
    if (fileExists(loc.file)) {
        if (!fileOpens(loc.file, access))
            return std::nullopt;
        OpenFile file(loc.file);
        QSettings &settings = file.settings();
        if (enterKey(settings, loc.keyPath, false, nullptr)) {
            const QString entry = findEntry(settings.childKeys(), name);
            if (!entry.isEmpty())
                return fromStoredText(settings.value(entry).toString());
        }
    }
    return seeded(root, path, name);
}

Result write(quint32 root, const QString &path, const QString &name, const StoredValue &value)
{
    const Location loc = locate(root, path);
    if (const Result r = openForWrite(loc); r != Success)
        return r;
    OpenFile file(loc.file);
    QSettings &settings = file.settings();
    enterKey(settings, loc.keyPath, true, nullptr);
    QString entry = findEntry(settings.childKeys(), name);
    const QString text = toStoredText(value);
    // Rewriting a value with what it holds changes nothing, so the file is left alone.
    if (!entry.isEmpty() && settings.value(entry).toString() == text)
        return Success;
    if (entry.isEmpty())
        entry = encodeName(name);
    settings.setValue(entry, text);
    return file.finish();
}

Batch::Batch()
{
    ++batchDepth;
}

Batch::~Batch()
{
    if (--batchDepth > 0)
        return;
    for (auto &[name, settings] : batchFiles)
        settings->sync();
    batchFiles.clear();
}

} // namespace SettingsStore

} // namespace velumo
