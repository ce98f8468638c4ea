#pragma once

#include <QString>

// A name not yet shown: the base followed by one more than the highest number that follows the
// base in the caption of an open window (1 when there is none), as new documents are named.
QString NextFreeName(const QString &base);
