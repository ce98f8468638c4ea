#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace velumo::test {

// The access key a caption marks with "&" (lower case), or nothing; "&&" is a plain "&".
QString mnemonicOf(const QString &caption);

// One line per access key that two captions among these share, naming the key and the captions.
QStringList sharedMnemonics(const QStringList &captions);

// Whether a clash comes from the English captions themselves, which the string table gives as
// they are: they are kept, and only the other languages are held to keys of their own.
bool givenByTheEnglishTexts(const QString &languageCode, const QString &clash);

// The access keys that two controls of a window share while they show together: buttons, check
// boxes and option buttons, labels with a buddy, checkable group boxes, tabs and the entries of
// its menu bar; each page of its tab widgets is chosen in turn.
QStringList mnemonicClashes(QWidget &window);

} // namespace velumo::test
