#pragma once

#include <QStringList>

namespace velumo {
class RecordingPrintSurface;
}

namespace velumo::test {

// What a printout shows overprinted or cut, one line per fault naming the page and the texts:
// two texts whose inked parts (leading and trailing blanks aside) overlap, a text reaching out
// of the page, and a text crossed by a ruled line (a column's border or the frame's edge).
QStringList printLayoutFaults(const RecordingPrintSurface &surface);

} // namespace velumo::test
