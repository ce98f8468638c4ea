// Editing a job's number or the script's poll interval in place.
#include "project/ui/TreeController.h"

#include "core/ProgramValues.h"
#include "platform/NumberRules.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "project/ProjectWindows.h"
#include "project/TreeClass.h"
#include "project/TreeNodeKeys.h"
#include "scripts/clsScript.h"

namespace velumo {

using namespace TreeNodeKeys;

namespace {

// Nodes of the model's own objects keep the labels the build gives them.
bool refusesEditing(const QString &key)
{
    for (const char *marker : {"PLC", "MC", "PAR", "GCO", "POS"}) {
        if (keyContains(key, QLatin1String(marker)))
            return true;
    }
    // These two count only at the end of the key, so longer keys that merely contain them can
    // still be edited.
    return keyEndsWith(key, QStringLiteral("SCR")) || keyEndsWith(key, QStringLiteral("JBS"));
}

// From the first digit or minus sign: one minus sign and the digits after it. Empty when there
// is none, or when a minus sign follows what was already taken.
QString extractNumber(const QString &text)
{
    // "every 12 s" gives "12", "12.5" gives "12" and "3-4" gives an empty text.
    QString taken;
    qsizetype i = 0;
    while (i < text.size() && !text.at(i).isDigit() && text.at(i) != QLatin1Char('-'))
        ++i;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('-')) {
            if (!taken.isEmpty())
                return {};
            taken.append(c);
        } else if (c.isDigit()) {
            taken.append(c);
        } else {
            break;
        }
    }
    return taken;
}

} // namespace

bool TreeController::BeforeLabelEdit()
{
    return !refusesEditing(m_tree.SelectedKey());
}

// Answers true to accept newText as the label, which may have been rewritten, and false to refuse
// it. Only a job or interval edit touches the project; other editable nodes take the text as
// typed.
bool TreeController::AfterLabelEdit(QString &newText)
{
    const QString key = m_tree.SelectedKey();
    TreeClass *open = project();
    if (refusesEditing(key))
        return false;
    const std::shared_ptr<clsScript> script = open ? open->obScript() : nullptr;

    if (keyEndsWith(key, codeJob())) {
        const std::optional<double> value
                = NumberRules::IsNumeric(newText) ? NumberRules::ToDouble(newText) : std::nullopt;
        // 1 and 10000 are both accepted. The missing value is tested first, since it cannot be
        // read.
        if (!value || *value > 10000 || *value < 1) {
            msgBox(LoadResString(1308), MsgButtons::Ok, MsgIcon::Exclamation, LoadResString(380));
            sLastClickedKey.clear();
            m_tree.setSelectedKey(key);
            return false;
        }
        // 7 becomes "00007"; the loop below compares numbers, not texts, so the two forms still
        // match.
        const int n = NumberRules::CLng(*value).value_or(0);
        newText = NumberRules::Format(n, QStringLiteral("00000"));
        // The job's own number again changes nothing; another job's number is refused, saying
        // why.
        for (const QString &child : m_tree.children(jobsKey())) {
            // A label that yields no number counts as -1, which no accepted number can equal.
            const double shown = NumberRules::Val(m_tree.node(child)->text.trimmed()).value_or(-1);
            if (shown != n)
                continue;
            if (child != key)
                msgBox(LoadResString(1740).arg(newText), MsgButtons::Ok, MsgIcon::Exclamation,
                       LoadResString(380));
            return false;
        }
        std::shared_ptr<clsJobs> job;
        if (!open || !open->fExtractObjectType(job, key))
            return false;
        // The range check above keeps this narrowing exact: 10000 is below the 32767 that qint16
        // holds.
        job->JobNumber = qint16(n);
        ProjectWindows::captionJobWindows(*job, newText);
        // The project and the script are marked changed only when the collection takes the job
        // back.
        if (open->fReturnObjectToCollection(job)) {
            Trnx::values().bProjectChanged = true;
            if (script)
                script->setDirty(true);
        }
        return true;
    }

    if (isIntervalKey(key)) {
        const QString digits = extractNumber(newText);
        // Without usable digits the value falls to 0, which the range test refuses just as it does
        // 66.
        const int seconds = int(NumberRules::Val(digits).value_or(0));
        if (seconds < 1 || seconds > 65) {
            msgBox(LoadResString(1755), MsgButtons::Ok, MsgIcon::Exclamation);
            return false;
        }
        if (script)
            script->Interval = seconds;
        // The label is rebuilt from the fixed caption and the digits as typed: "05" shows 05 while
        // the interval is 5.
        newText = LoadResString(1291) + digits;
        // The node still holds its old text here, so this finds whether the edit changed anything.
        if (newText.compare(m_tree.node(key)->text, Qt::CaseInsensitive) != 0)
            Trnx::values().bProjectChanged = true;
        if (script)
            script->setDirty(true);
        return true;
    }
    return true;
}

} // namespace velumo
