/*
 * Composes the main window's title from the project state.
 */
#include "mainwindow/MainCaption.h"

QString fileNameOfPath(const QString &path)
{
    // lastIndexOf gives -1 for a separator that is absent, so with neither present `cut + 1` is 0
    // and the whole path comes back.
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

QString mainCaption(const CaptionInputs &in)
{
    if (!in.linkedToSuite)
        return QStringLiteral("Velumo: ") + in.projectTitle;
    QString caption = QStringLiteral("Velumo - Halvon[") + in.projectTitle;
    if (!in.targetUnitName.isEmpty() && !in.currentPlcName.isEmpty())
        caption += QStringLiteral(" : ") + in.targetPlcName + u'/' + in.targetUnitName;
    if (!in.projectFile.isEmpty())
        caption += QStringLiteral(" : ") + fileNameOfPath(in.projectFile);
    return caption + u']';
}
