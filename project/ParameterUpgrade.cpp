/*
 * Finds or makes a parameter file that fits a target unit model and returns its name, or an empty
 * string when the file is unusable, the user declines or a step fails. The source model comes from
 * the file's header or, without one, from the user. The conversion rule is then checked, the
 * parameters are loaded under the resulting model and adjusted, and the set is saved. Both public
 * entry points share this path and differ in the questions asked and where the result is written.
 */
#include "project/ParameterUpgrade.h"

#include "core/EventLog.h"
#include "core/FileHandling.h"
#include "core/ProgramValues.h"
#include "core/TextFieldReader.h"
#include "params/clsParameters.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "project/FileOpening.h"

namespace FileHandling {

using namespace velumo;

namespace {

const QString kT310 = QStringLiteral("T310K-MV281");

bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
bool isRN700(const QString &model)
{
    return same(model, QStringLiteral("RN700-MV281")) || same(model, QStringLiteral("RN700-MV481"));
}
bool isLQ5(const QString &model)
{
    return same(model, QStringLiteral("LQ5W-MV281")) || same(model, QStringLiteral("LQ5W-MV481"));
}
// The axis class: the last three characters of the name as a number (281 or 481).
int axisClass(const QString &model)
{
    // A name that does not end in three digits gives 0.
    return model.right(3).toInt();
}

bool askOkCancel(const QString &text, const QString &title = QStringLiteral("Velumo"))
{
    return msgBox(text, MsgButtons::OkCancel, MsgIcon::Exclamation, title) == MsgAnswer::Ok;
}

// What the head of the file says of its model.
struct FileModel
{
    bool usable = false;    // a current parameter file or a header-less one
    bool hasHeader = false; // read from its "McNa" line
    QString model;
};

// False (after a log line) when the file cannot be read or its header names no model.
bool readFileModel(const QString &fileName, const QString &routine, FileModel &found)
{
    const auto fail = [&routine](int number) {
        Trnx::LogEvent(routine + errorText(number));
        return false;
    };
    Result<TextFieldReader> opened = TextFieldReader::open(fileName);
    if (!opened)
        return fail(opened.error().number);
    Result<QString> first = opened->next();
    if (!first)
        return fail(first.error().number);
    // The end of the first field alone is compared, so text in front of the mark does not matter.
    if (first->right(7).compare(u"IDNTMCQ", Qt::CaseInsensitive) == 0) {
        const Result<QString> field = opened->nextStartingWith("MCNA");
        if (!field)
            return fail(field.error().number);
        // Drops the four-letter tag: "McNaRN700-MV281" gives "RN700-MV281".
        found = FileModel{true, true, field->mid(4)};
        return true;
    }
    // Without the header, a leading '#' marks the file as usable. Any other file still answers
    // true here, with nothing logged, and the caller stops on the usable flag.
    found = FileModel{first->startsWith(u'#'), false, QString()};
    return true;
}

QString upgrade(const QString &fileName, const QString &targetModel, bool toWorkingFile)
{
    const QString routine = toWorkingFile ? QStringLiteral("clsparameters.UpGradeQueryToTMPFile ")
                                          : QStringLiteral("clsparameters.upgradequery ");
    FileModel file;
    if (!readFileModel(fileName, routine, file) || !file.usable)
        return {};
    QString source = file.model;
    if (!file.hasHeader) {
        if (!askOkCancel(LoadResString(1695) + QStringLiteral("\r\n") + LoadResString(1696),
                         LoadResString(1697)))
            return {};
        const auto &chooser = openedFileViewers().chooseUnitModel;
        source = chooser ? chooser() : QString();
        if (source.isEmpty())
            return {};
    }
    const bool convert = !same(targetModel, source);
    // Nothing to do, so the original name goes back without a copy. A header-less file of the
    // right model does not stop here: it is loaded and saved too.
    if (!convert && file.hasHeader)
        return fileName;
    if (convert) {
        const QString rule = CheckMCTypeConversion(source, targetModel);
        if (rule.isEmpty())
            return {};
        // The rule is "C" for a conversion within a family, or else a warning to confirm. From
        // RN700-MV281 to RN700-MV481 the rule is "C", but 281 differs from 481, so the axis
        // question is asked. A working file skips these questions, though an empty rule still
        // stops it.
        if (!toWorkingFile) {
            if (rule != u"C" && !askOkCancel(rule))
                return {};
            if (rule == u"C" && axisClass(source) != axisClass(targetModel)
                && !askOkCancel(LoadResString(1706)))
                return {};
        }
    }
    clsParameters set;
    // The model is set before the defaults are made and the file is read, so both happen under the
    // model the result will have.
    set.setMCType(convert ? targetModel : source);
    if (!set.NewParameters() || !set.Loadf(fileName)) {
        Trnx::LogEvent(routine + LoadResString(1661));
        return {};
    }
    if (convert) {
        // The adjustments follow the load, as they work on the set just read. From T310K-MV281 to
        // RN700-MV481 the class changes and ClearZU runs; to RN700-MV281 it does not.
        if (axisClass(source) != axisClass(targetModel))
            set.ClearZU();
        if (targetModel.startsWith(u"LQ", Qt::CaseInsensitive)
            && !source.startsWith(u"LQ", Qt::CaseInsensitive))
            set.SetNewLQ5Stuff();
    }
    if (toWorkingFile) {
        // Named just before it is written, with nothing run in between: the name is free now
        // and taken once written, so two working files made within one second still differ.
        const QString workingFile = timeStampedName(Trnx::values().sTempFolder);
        set.setFileName(workingFile);
        if (!set.bOutputParamsToFile(2, workingFile))
            return {};
    } else if (!set.SaveFileAs()) {
        return {};
    }
    // Asked of the set, since SaveFileAs is given no name here.
    return set.FileName();
}

} // namespace

// Sorts by source family, then by target, ignoring case. The answer is "C", a warning text, or
// empty for a refusal. A T310 source with a T310 target is also answered empty, but upgrade does
// not ask about equal models.
QString CheckMCTypeConversion(const QString &sourceModel, const QString &targetModel)
{
    const bool toT310 = same(targetModel, kT310);
    if (same(sourceModel, kT310)) {
        if (isRN700(targetModel))
            return LoadResString(1649) + QStringLiteral("\r\n") + LoadResString(1648);
        if (isLQ5(targetModel))
            return LoadResString(1646);
        return {};
    }
    if (isRN700(sourceModel)) {
        if (toT310)
            return LoadResString(1650) + QStringLiteral("\r\n") + LoadResString(1648);
        if (isLQ5(targetModel))
            return LoadResString(1647);
        return isRN700(targetModel) ? QStringLiteral("C") : QString();
    }
    if (isLQ5(sourceModel)) {
        if (toT310 || isRN700(targetModel)) {
            // This refusal tells the user itself, even when a working file is being made. Unknown
            // models are refused without a message.
            msgBox(LoadResString(1651), MsgButtons::Ok, MsgIcon::Exclamation,
                   QStringLiteral("Velumo"));
            return {};
        }
        return isLQ5(targetModel) ? QStringLiteral("C") : QString();
    }
    return {};
}

QString upgradequery(const QString &fileName, const QString &targetModel)
{
    return upgrade(fileName, targetModel, false);
}

QString UpGradeQueryToTMPFile(const QString &fileName, const QString &targetModel)
{
    return upgrade(fileName, targetModel, true);
}

} // namespace FileHandling
