// The alarm-status monitor's row captions as each language lays them out.
#include "online/ui/frmFALStatus.h"

#include "core/ProgramValues.h"
#include "platform/StringTable.h"
#include "platform/ui/DialogFit.h"
#include "tests/support/Languages.h"

#include <QLabel>
#include <QString>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

// "Tâche 4 :" and its like stay on one line, the colon with its word, beside the task's alarm.
TEST(FalMonitorLayout, EveryTaskCaptionStaysOnOneLineInEveryLanguage)
{
    Trnx::values().currentUnitModel = QStringLiteral("RN700-MV481");
    for (const test::Language &language : test::kAllLanguages) {
        SCOPED_TRACE(language.code);
        setLanguageOffset(language.offset);
        velumo::online::frmFALStatus window;
        DialogFit::fit(window);
        for (const QLabel *caption : window.TaskLabel) {
            const QString text = caption->text();
            EXPECT_LT(caption->height(), 2 * caption->fontMetrics().height())
                    << text.toStdString() << " takes two lines";
            EXPECT_GE(caption->width(), caption->fontMetrics().horizontalAdvance(text))
                    << text.toStdString();
        }
    }
    setLanguageOffset(0);
}

} // namespace
