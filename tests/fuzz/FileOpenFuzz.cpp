// Opening any file, the parameter upgrade's header read, merging a file into a project and the
// title of an older data file, and taking the file into a unit as a document, on any bytes: the
// project header lands in the project flags or is refused with a message, a merge stays within the
// side tables and the tree, and nothing reads past the file. The model chooser backs out.
#include "ScratchFolder.h"
#include "SilentPrompts.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "model/MCClass.h"
#include "project/FileOpening.h"
#include "project/KeyedTree.h"
#include "project/ParameterUpgrade.h"
#include "project/TreeClass.h"
#include "project/UnitOldFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_file_open";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir(velumo::fuzzing::scratchFolderTemplate());
    static velumo::fuzzing::SilentPrompts prompts;
    velumo::setPrompts(&prompts);
    // A parameter file of another model is converted into a working copy in the temporary
    // folder: kept inside the scratch folder and cleared after each input.
    static const QString working = dir.filePath(QStringLiteral("working/"));
    static const bool made = QDir().mkpath(working);
    (void)made;
    Trnx::values().sTempFolder = working;
    const QByteArray data(reinterpret_cast<const char *>(bytes), qsizetype(size));
    for (const char *fileName : {"fuzz.mci", "fuzz.MCQ"}) {
        const QString path = dir.filePath(QLatin1String(fileName));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            return 0;
        file.write(data);
        file.close();
        QString opened = path;
        Trnx::projectFlags() = Trnx::ProjectFlags{};
        if (FileHandling::OpenProjectFile(opened) && Trnx::projectFlags().g_sProjFile != path)
            __builtin_trap();
        const QString kept = FileHandling::upgradequery(path, QStringLiteral("RN700-MV481"));
        if (!kept.isEmpty() && kept != path)
            __builtin_trap();

        velumo::TreeClass project;
        velumo::KeyedTree tree;
        tree.Add({}, QStringLiteral("1#root"), QStringLiteral("root"), 1);
        tree.Add(QStringLiteral("1#root"), QStringLiteral("1#PLC"), QStringLiteral("PLC"), 2);
        tree.Add(QStringLiteral("1#PLC"), QStringLiteral("1#MC"), QStringLiteral("MC"), 3);
        for (const char *selected : {"1#MC", "1#PLC", "1#root"}) {
            tree.setSelectedKey(QLatin1String(selected));
            project.SetAddFile(path);
            project.AddToTree(tree);
        }
        // Taken into a unit as a document file: what is refused leaves the unit without it, and
        // a file of another kind ends the search once the user gives up.
        velumo::MCClass unit;
        unit.MCid = 1;
        unit.setName(QStringLiteral("RN700-MV481"));
        unit.MCName = QStringLiteral("McNaRN700-MV481");
        if (!velumo::UnitOldFiles::bAddOldFile(unit, path)
            && (unit.obMCPositionData() || unit.obMCParameter() || unit.colMCPrograms.Count() > 0))
            __builtin_trap();
        QString named = path;
        velumo::MCClass older;
        older.MCid = 1;
        older.setName(QStringLiteral("RN700-MV481"));
        velumo::UnitOldFiles::bOpenOldFile(older, named);

        project.setWorkingFileName(path);
        if (!project.ReadDataFileTitle(QStringLiteral(".mcp"), 1).startsWith(u"Titl"))
            __builtin_trap();
    }
    const QDir workingFolder(working);
    for (const QString &copy : workingFolder.entryList(QDir::Files))
        QFile::remove(workingFolder.filePath(copy));
    return 0;
}
