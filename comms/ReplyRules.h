#pragma once

#include <QString>

namespace CorvaneInterface {

// What the reply callback does with a reply: copy its data, complete quietly, or report an error
// with a message.
struct ReplyVerdict
{
    enum class Outcome { Data, Silent, Error };
    Outcome outcome = Outcome::Error;
    QString message; // the error text (empty for data and silent)
    QString endCode; // the end code as the callback keeps it (2102 turns 1103 into 1104; a
                     // reply to another command keeps "****", as no reply)
    int rule = 0;    // the rule that matched, 1 to 13
};

// What the reply needs in order to be judged.
struct ReplyFacts
{
    QString replyCommand; // the echoed code, four upper-case hex digits
    QString endCode;      // four upper-case hex digits
    QString commandCode;  // the code of the command sent
    QString commandTag;
    bool lqOrScript = false; // script mode, or the current model begins "LQ"
    bool currentModelLq = false;
};

// The end-code rules of the reply callback, the first that matches wins. Texts are in the
// current language.
ReplyVerdict classifyReply(const ReplyFacts &facts);

// The error text for an end code that no rule accepts ("Communications Error - (QOMS Code" ...).
QString endCodeMessage(const QString &replyCommand, const QString &endCode);

} // namespace CorvaneInterface
