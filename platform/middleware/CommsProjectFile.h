#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace velumo {

// One PLC entry of a communications project, as the middleware keeps it. Texts are 8-bit (the
// middleware's buffers are ANSI), never with line breaks or NULs.
struct PlcEntry
{
    QByteArray key;     // at most 6 characters, made by the middleware
    QByteArray name;    // the PLC name
    QByteArray device;  // the device configuration string
    QByteArray comment; // what the caller passed as comment ("PLC")
};

// The communications project file: INI-like text in sections, one [Entry<n>] section per PLC
// with the keys Key, Name, Device and Comment, after a [Project] section with Version=1.
// Written whole and atomically after every change, so the file always mirrors the project.
namespace CommsProjectFile {

bool write(const QString &fileName, const QList<PlcEntry> &entries);
// The entries of a project file; nothing when the file is missing or not a project file.
std::optional<QList<PlcEntry>> read(const QString &fileName);

// The value of a key in a section of INI-like text ("[Section]" lines, "Key=value" lines;
// sections and keys without regard to case). Nothing when missing.
std::optional<QByteArray> value(const QByteArray &text, QByteArrayView section, QByteArrayView key);

} // namespace CommsProjectFile
} // namespace velumo
