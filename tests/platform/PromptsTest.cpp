#include "platform/Prompts.h"

#include <gtest/gtest.h>

using namespace velumo;

// Until the program installs its dialogs, a question is answered as a user who backs out.
TEST(DefaultPrompts, NeverConfirmsAnything)
{
    struct Case { MsgButtons buttons; MsgAnswer answer; };
    const Case cases[] = {
        {MsgButtons::Ok, MsgAnswer::Ok},
        {MsgButtons::OkCancel, MsgAnswer::Cancel},
        {MsgButtons::YesNo, MsgAnswer::No},
        {MsgButtons::YesNoCancel, MsgAnswer::Cancel},
        {MsgButtons::RetryCancel, MsgAnswer::Cancel},
        {MsgButtons::AbortRetryIgnore, MsgAnswer::Abort},
    };
    for (const Case &c : cases)
        EXPECT_EQ(msgBox(QStringLiteral("?"), c.buttons), c.answer);
}
