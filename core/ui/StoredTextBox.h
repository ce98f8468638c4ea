#pragma once

#include <QLineEdit>
#include <QString>

#include <algorithm>

namespace velumo {

// Shows a stored text in a box that limits what is typed. A text already longer than the limit
// (read from a file, or named elsewhere) is shown whole: the box would otherwise cut it, and OK
// without an edit would store the cut text.
inline void showStoredText(QLineEdit *box, const QString &text, int typedLimit)
{
    box->setMaxLength(std::max(typedLimit, int(text.size())));
    box->setText(text);
}

} // namespace velumo
