#pragma once

#include <QString>
#include <optional>

namespace velumo {

// The response time a unit's "Resp" line holds behind its tag: the number at the start of the
// text (a period as decimal separator, 0 when there is none), rounded to whole seconds with
// halves to the even neighbour; nothing when it does not fit a whole number.
std::optional<int> responseSeconds(const QString &value);

} // namespace velumo
