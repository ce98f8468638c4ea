#pragma once

#include <QApplication>
#include <QFont>

namespace velumo {

// The windows are laid out in twips for an 8-point dialog font; the desktop's larger font would
// cut their texts. The program and its window tests use the same font.
inline void useDialogFont()
{
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
}

} // namespace velumo
