#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace velumo {

// A device configuration string: bracketed sections and entries KEY:value ended by ";", as in
// "[DEV]DEV:RN700;CPU:CPU01;[NET]NET:TREKOS;TMO:2000;". Sections and keys match without regard
// to case; the text is edited in place so that entries we do not know keep their form.
namespace ConfigString {

// The text before the first NUL (the fixed-width buffers are padded with NULs).
QByteArray cutAtNul(QByteArrayView buffer);

// The value of KEY in [SECTION], or nothing when the section or the key is missing.
std::optional<QByteArray> entry(QByteArrayView text, QByteArrayView section, QByteArrayView key);

// Sets KEY in [SECTION]: replaces its value, or appends the entry to the section, or appends the
// section at the end. Refuses (false, text unchanged) a section, key or value that would change
// the string's structure (brackets, ":" in names, ";" or NUL anywhere, or empty names).
bool setEntry(QByteArray &text, QByteArrayView section, QByteArrayView key, QByteArrayView value);

// Removes KEY and its value (with its ";") from [SECTION]; false when there is no such entry.
bool removeEntry(QByteArray &text, QByteArrayView section, QByteArrayView key);

} // namespace ConfigString
} // namespace velumo
