#pragma once

#include <QString>
#include <ostream>

// A text in a failed check's report, quoted, rather than as the bytes of its object.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
