// Opening any file, the parameter upgrade's header read, merging a file into a project and the
// title of an older data file, and taking the file into a unit as a document, on any bytes: the
// project header lands in the project flags or is refused with a message, a merge stays within the
// side tables and the tree, and nothing reads past the file. The model chooser backs out.
#include "ScratchFolder.h"
#include "SilentPrompts.h"
#include "core/FileHandling.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "core/TextFieldReader.h"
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
#include <span>

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_file_open";
    static char *argv[] = {name, nullptr};
    // The time zone named once: a name the program reads for every line it logs would
    // otherwise have the zone's file looked at again for each one.
    static const bool zoned = ::setenv("TZ", ":/etc/localtime", 0) == 0;
    (void)zoned;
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
    // The units' model, made once: the units of every input take it, input and output groups
    // and all, as a unit named by it would make them.
    static const velumo::MCClass::ModelState model = [] {
        velumo::MCClass named;
        named.setName(QStringLiteral("RN700-MV481"));
        return named.modelState();
    }();
    const QByteArray data(reinterpret_cast<const char *>(bytes), qsizetype(size));
    // The file's name plays a part only where its first field begins with "#": such a file has
    // no header, and its ending gives its type. Any other file reads alike under either name.
    const velumo::Result<QString> first = velumo::TextFieldReader(data).next();
    const bool headerLess = first && first->startsWith(u'#');
    static const QString fileNames[]
            = {dir.filePath(QStringLiteral("fuzz.mci")), dir.filePath(QStringLiteral("fuzz.MCQ"))};
    for (int which = 0; which < (headerLess ? 2 : 1); ++which) {
        const QString &path = fileNames[which];
        if (!velumo::fuzzing::writeScratchFile(path, bytes, size))
            return 0;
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
        // The selected node plays a part only for a file the merge takes (of a type from 1 to
        // 14): any other is refused before the tree is looked at, and is tried once.
        const qint16 type = FileHandling::GetMCFileType(path, data);
        static const char *const selections[] = {"1#MC", "1#PLC", "1#root"};
        for (const char *selected : std::span(selections).first(type >= 1 && type <= 14 ? 3 : 1)) {
            tree.setSelectedKey(QLatin1String(selected));
            project.SetAddFile(path);
            project.AddToTree(tree);
        }
        // Taken into a unit as a document file: what is refused leaves the unit without it, and
        // a file of another kind ends the search once the user gives up.
        velumo::MCClass unit;
        unit.MCid = 1;
        unit.restoreModelState(model);
        unit.MCName = QStringLiteral("McNaRN700-MV481");
        if (!velumo::UnitOldFiles::bAddOldFile(unit, path)
            && (unit.obMCPositionData() || unit.obMCParameter() || unit.colMCPrograms.Count() > 0))
            __builtin_trap();
        // Opened as an older unit's file: a document file is taken as just above, on a unit
        // alike, so only the other kinds are tried, where the search for the file ends once the
        // user gives up.
        const bool document = (type >= 2 && type <= 4) || (type >= 12 && type <= 14);
        if (!document) {
            QString named = path;
            velumo::MCClass older;
            older.MCid = 1;
            older.restoreModelState(model);
            older.MCName = unit.MCName;
            velumo::UnitOldFiles::bOpenOldFile(older, named);
        }

        project.setWorkingFileName(path);
        if (!project.ReadDataFileTitle(QStringLiteral(".mcp"), 1).startsWith(u"Titl"))
            __builtin_trap();
    }
    // What the input left in the program's state goes with it: the next input starts from the
    // same state, and none is taken for one that keeps memory it made.
    Trnx::projectFlags() = Trnx::ProjectFlags{};
    FileHandling::g_sFileMCType() = QString();
    // Most inputs leave no copy in the working folder: removed while empty and made anew, it
    // then costs no listing.
    static const QByteArray encodedWorking = QFile::encodeName(working);
    if (::rmdir(encodedWorking.constData()) == 0) {
        ::mkdir(encodedWorking.constData(), 0700);
        return 0;
    }
    const QDir workingFolder(working);
    for (const QString &copy : workingFolder.entryList(QDir::Files))
        QFile::remove(workingFolder.filePath(copy));
    return 0;
}
