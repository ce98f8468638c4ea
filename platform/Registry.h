#pragma once

#include <QString>
#include <QVariant>

// One key of the settings store, given by a root constant and a backslash path. Every call
// opens the key, does its one read or write and closes it again; an object holds nothing open.
class Registry
{
public:
    // The predefined root keys.
    static constexpr quint32 HKClassesRoot = 0x80000000;
    static constexpr quint32 HKCurrentUser = 0x80000001;
    static constexpr quint32 HKLocalMachine = 0x80000002;
    static constexpr quint32 HKUsers = 0x80000003;
    static constexpr quint32 HKPerformanceData = 0x80000004;
    static constexpr quint32 HKCurrentConfig = 0x80000005;
    static constexpr quint32 HKDynData = 0x80000006;
    // The value types the program writes.
    static constexpr qint32 TypeString = 1;
    static constexpr qint32 TypeDWord = 4;

    // Values larger than this (text with its NUL) read as nothing.
    static constexpr int MaxValueBytes = 1024;

    quint32 Root() const { return m_root; }
    void setRoot(quint32 root) { m_root = root; }
    QString Path() const { return m_path; }
    void setPath(const QString &tpath) { m_path = tpath; }

    // Writes KeyVal as a text (TypeString; a number becomes its decimal text) or as a signed
    // 32-bit number (TypeDWord), creating the key when missing. Any other type writes nothing
    // and gives 0. The result is the store's result code, 0 when written.
    int SetValue(const QString &KeyName, qint32 KeyType, const QVariant &KeyVal);

    // Reads a value as text: a text value as stored, a number as "&h" and upper-case hex digits,
    // anything else, a missing value or key and data over 1024 bytes as "". When the value was
    // found its stored type is written back into KeyType.
    QString GetValue(const QString &KeyName, qint32 &KeyType);
    // The same, opening the key for reading only.
    QString GetValueReadOnly(const QString &KeyName, qint32 &KeyType);

private:
    QString read(const QString &name, qint32 &type, bool readOnly) const;

    quint32 m_root = 0;
    QString m_path;
};
