#pragma once

#include <QString>

// The project state the main window's caption shows.
struct CaptionInputs
{
    bool linkedToSuite = false;
    QString projectTitle;
    QString targetPlcName;  // the suite's target PLC
    QString targetUnitName; // the suite's target MC unit
    QString currentPlcName; // the PLC entry the communications layer holds
    QString projectFile;
};

// "Velumo: " and the title; for a project linked to the tool suite
// "Velumo - Halvon[title : PLC/unit : file]", each part only when known.
QString mainCaption(const CaptionInputs &in);

// The file-name part of a path, after its last "/" or "\".
QString fileNameOfPath(const QString &path);
