#pragma once

#include <QString>
#include <QStringList>

// The default title of a new document: the base name followed by one more than the highest
// number that follows the base name (in any letter case) in one of the captions, or by 1 when
// none does. The number is the one the rest of a caption begins with (blanks skipped, sign,
// point and exponent taken; none counts as 0); it is rounded half to even, and a number whose
// successor would pass 32767 is passed over. Captions no longer than the base do not count.
QString nextName(const QString &base, const QStringList &captions);
