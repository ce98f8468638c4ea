#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace velumo {

// A value as the store keeps it: the registry's type number and the raw data bytes.
struct StoredValue
{
    quint32 type = 0;
    QByteArray data;

    // A text value: UTF-8 bytes with a terminating NUL.
    static StoredValue text(const QString &value);
    // A 32-bit number value: four bytes, least significant first.
    static StoredValue dword(qint32 value);
};

// Keys addressed by a root constant and a backslash path, holding typed values, kept in INI
// files in the user's config folder. HKEY_CURRENT_USER "SOFTWARE\<org>\<app>..." lives in
// <org>/<app>.ini (QSettings' own place for that organisation and application); every other
// root or path in Quelm/<root name>.ini. Key paths and value names compare ignoring case, as
// the registry does; the first spelling written is kept. Nothing stays open between calls,
// except inside a Batch.
namespace SettingsStore {

// The registry's result codes that callers may see.
enum Result : int { Success = 0, FileNotFound = 2, AccessDenied = 5, InvalidParameter = 87 };

enum class Access { Read, ReadWrite };

// The folder that holds the files; empty selects the user's config folder. Tests point it at
// a scratch folder.
void setFolder(const QString &folder);
QString folder();

// The file that holds a root and path.
QString fileFor(quint32 root, const QString &path);

// The folder of the file that holds a root and path when values cannot be written there (the
// folder cannot be made or written into, or the file is read-only); nothing when they can.
std::optional<QString> unwritableFolder(quint32 root, const QString &path);

// Whether a key exists. A key opened for reading and writing also needs a writable file.
bool keyExists(quint32 root, const QString &path, Access access = Access::Read);

// Creates a key with every missing parent.
Result createKey(quint32 root, const QString &path);

// Removes a key with every key and value below it. FileNotFound when there is no such key.
Result deleteKey(quint32 root, const QString &path);

// Reads a value; nothing when the key or the value is missing or the key cannot be opened
// with the asked rights. An empty name is the key's default value.
std::optional<StoredValue> read(quint32 root, const QString &path, const QString &name,
                                Access access = Access::ReadWrite);

// Writes a value, creating the key (and its parents) when missing.
Result write(quint32 root, const QString &path, const QString &name, const StoredValue &value);

// Holds every file that the calls made during its life open, and writes each file once when
// the last batch ends, instead of once per call: a save of many values costs one write. Reads
// inside a batch see its writes. A write inside a batch reports the failures found before the
// file is written (a folder or file that cannot be written), not those of the final write.
class Batch
{
public:
    Batch();
    ~Batch();
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;
};

} // namespace SettingsStore

} // namespace velumo
