// The titles of the separate data files an older project names, and finding one that moved.
#include "project/TreeClass.h"

#include "core/EventLog.h"
#include "core/FileHandling.h"
#include "core/ProgramValues.h"
#include "core/TextFieldReader.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "project/ParameterUpgrade.h"

namespace velumo {

namespace {

// A dialog filter entry from a string-table caption ("P&arameters" shows as "Parameters").
QString filterEntry(int captionId, const QString &pattern)
{
    // For the caption "P&arameters" and the pattern "*.mcq" this gives "Parameters
    // (*.mcq)|*.mcq|". The closing bar lets entries be joined end to end.
    return LoadResString(captionId).remove(u'&') + QStringLiteral(" (") + pattern
           + QStringLiteral(")|") + pattern + u'|';
}

// The first item of the file's head that names its title, as the older readers took it.
QString titleItem(const QString &dataFile)
{
    Result<TextFieldReader> opened = TextFieldReader::open(dataFile);
    if (!opened)
        return {};
    QString item;
    for (bool first = true;; first = false) {
        Result<QString> next = opened->next();
        // When nothing more can be read, the last item goes back even though it is no title, or an
        // empty text if there was none. ReadDataFileTitle tests the prefix, so it must not take
        // this result for a title unchecked.
        if (!next)
            return item;
        item = *next;
        if (first && item.startsWith(u'#')) {
            const QString ending = dataFile.right(3);
            // Behind the '#', an MCA head loses one character and an MCP head five: "#PUMP" and
            // "#0001PUMP" both become "TitlPUMP". With another ending the item keeps its '#' and
            // the caller treats it as no title.
            if (ending == u"MCA")
                item = QStringLiteral("Titl") + item.mid(1);
            else if (ending == u"MCP")
                item = QStringLiteral("Titl") + item.mid(5);
            return item;
        }
        if (item.startsWith(u"Titl"))
            return item;
    }
}

} // namespace

// Lets the user pick the file and makes the choice the working file name. The result is the
// working file name in either case, so a cancelled dialog returns the old name and not an empty
// one.
QString TreeClass::LocateDataFile(const QString &Ext)
{
    FileRequest request;
    request.title = LoadResString(1265);
    request.folder = Trnx::values().LastUsedPath;
    if (Ext == u".mcq")
        request.filter = filterEntry(578, QStringLiteral("*.mcq"));
    else if (Ext == u".mca")
        request.filter = filterEntry(1183, QStringLiteral("*.mca"));
    else if (Ext == u".mcp")
        request.filter = filterEntry(1182, QStringLiteral("*.mcp"));
    // The entry for all files is added last, so the entry for the wanted extension stands first;
    // an unknown extension gets this one alone.
    request.filter += filterEntry(1264, QStringLiteral("*.*"));
    request.mustExist = true;
    const FileAnswer answer = prompts().openFile(request);
    if (!answer.fileName.isEmpty())
        setWorkingFileName(answer.fileName);
    return workingFileName();
}

// The result starts with "Titl" and has at least five characters, whatever happened to the file.
// On the way the working file name may change and the project may be marked as changed.
QString TreeClass::ReadDataFileTitle(const QString &Ext, int UnitRow)
{
    // LocateDataFile overwrites the working file name, so the old one is kept here for the
    // comparison and for putting it back.
    const QString atEntry = workingFileName();
    bool relocated = false;
    bool readIt = true;
    if (FileHandling::FindFileName(atEntry).isEmpty()
        && msgBox(atEntry + QStringLiteral("\r\n") + LoadResString(1689), MsgButtons::YesNo,
                  MsgIcon::Question, QStringLiteral("Velumo"))
                   == MsgAnswer::Yes) {
        const QString located = LocateDataFile(Ext);
        relocated = true;
        if (Ext != u".mcp") {
            const qint16 type = FileHandling::GetMCFileType(located);
            if (type == 4 || type == 14) {
                // The unit's own model is the target: an empty one would refuse every file.
                const QString accepted = FileHandling::upgradequery(located, MCType(UnitRow));
                // An empty answer means the file is not taken: it is not read, the title ends as
                // "Titl****", and this call does not mark the project as changed.
                if (accepted.isEmpty()) {
                    readIt = false;
                    relocated = false;
                } else {
                    setWorkingFileName(accepted);
                }
            }
        } else if (located != atEntry) {
            // A program file may stand only once in a unit's row. The row is filled from column 1,
            // so the first empty cell ends the search.
            for (int column = 1; column <= MaxProgs; ++column) {
                const QString cell = MCProgArray.cell(UnitRow, column);
                if (cell.isEmpty())
                    break;
                // Each cell holds four characters before the file name, which the comparison
                // leaves out.
                if (cell.mid(4) == located) {
                    msgBox(LoadResString(1262), MsgButtons::Ok, MsgIcon::Exclamation,
                           QStringLiteral("Velumo"));
                    setWorkingFileName(atEntry);
                    relocated = false;
                    break;
                }
            }
        }
    }
    bool &changed = Trnx::values().bProjectChanged;
    // The flag is only raised here: a change noted earlier must survive a call that relocates
    // nothing.
    if (!changed)
        changed = relocated;
    QString item = readIt ? titleItem(workingFileName()) : QString();
    if (!item.startsWith(u"Titl")) {
        Trnx::LogEvent(QStringLiteral("TreeClass SetTree ") + workingFileName()
                       + QStringLiteral(" Format Problem or Not Found"));
        item = QStringLiteral("Titl") + item;
    }
    // A bare "Titl" has four characters and no title text, so it becomes "Titl****".
    if (item.size() < 5)
        item += QStringLiteral("****");
    return item;
}

} // namespace velumo
