#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// The pictures of the core windows, drawn by the program itself so that it ships no image files:
// the splash picture, the program icon, the five language flags and the pointer.
namespace velumo::FormPictures {

QPixmap splash(QSize size);
QPixmap programIcon(QSize size);
// The program icon at the sizes title bars, task lists and switchers ask for: the icon of every
// window of the program, the document windows inside the main window too.
QIcon programWindowIcon();
// The flag of a language code: "GB", "FR", "DE", "ES" or "IT".
QPixmap flag(const QString &languageCode, QSize size);
// An arrow pointing up, which marks the chosen flag.
QPixmap pointer(QSize size);

} // namespace velumo::FormPictures
