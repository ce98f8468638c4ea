// Every parameter window in English and in another language: its texts come from that
// language's string table, none is left as a layout placeholder, and none is cut.
#include "paramwindows/frmMachineParameters.h"
#include "paramwindows/frmParamsProps.h"
#include "paramwindows/frmServoParameters.h"
#include "tests/paramwindows/ParamWindowsFixture.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStyleOptionGroupBox>
#include <QTabWidget>

namespace velumo::testing {
namespace {

struct Language
{
    const char *code;
    int offset;
};
const Language kLanguages[] = {{"GB", 0}, {"FR", 2000}, {"DE", 4000}};

// The captions a window shows: labels, buttons, frame titles and tab texts.
QStringList captionsOf(const QWidget *window)
{
    QStringList texts;
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isHidden() && !label->text().isEmpty())
            texts << label->text();
    }
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isHidden() && !button->text().isEmpty())
            texts << button->text();
    }
    for (const QGroupBox *box : window->findChildren<QGroupBox *>()) {
        if (!box->isHidden())
            texts << box->title();
    }
    for (const QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
    }
    return texts;
}

// Controls whose one-line caption needs more room than they have.
QStringList cutCaptions(const QWidget *window)
{
    QStringList cut;
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isHidden() && !label->wordWrap() && label->pixmap().isNull()
            && label->objectName() != QLatin1String("lblStatus")
            && label->sizeHint().width() > label->width() + 1)
            cut << label->objectName() + u':' + label->text();
    }
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isHidden() && button->sizeHint().width() > button->width() + 1)
            cut << button->objectName() + u':' + button->text();
    }
    return cut;
}

class WindowLanguages : public ParamWindowsFixture
{
};

TEST_F(WindowLanguages, EveryWindowShowsItsLanguagesTextsWhole)
{
    for (const Language &language : kLanguages) {
        setLanguageOffset(language.offset);
        Trnx::values().currentUnitLanguage = QLatin1String(language.code);
        for (const char *model : {"LQ5W-MV481", "RN700-MV281"}) {
            clsParameters *set = openSet(QLatin1String(model), QStringLiteral("Set"));
            for (int id = 0; id < 6; ++id) {
                ParamEditorWindow *window = show(set, id);
                ASSERT_NE(window, nullptr);
                const std::string where = std::string(language.code) + ' ' + model + ' '
                                          + window->objectName().toStdString();
                for (const QString &caption : captionsOf(window))
                    EXPECT_FALSE(caption.startsWith(u'(')) << where << ' ' << caption.toStdString();
                EXPECT_EQ(cutCaptions(window), QStringList()) << where;
                EXPECT_TRUE(window->windowTitle().endsWith(
                        LoadResString(QList<int>{1455, 1458, 1456, 1457, 1459, 1460}[id])))
                        << where;
            }
            auto *servo = qobject_cast<frmServoParameters *>(windows(set).window(5));
            EXPECT_EQ(servo->findChild<QGroupBox *>(QStringLiteral("FrameServo"))->title(),
                      LoadResString(287));
            frmParamsProps dialog(*set);
            EXPECT_EQ(dialog.windowTitle(), LoadResString(960));
            EXPECT_EQ(cutCaptions(&dialog), QStringList()) << language.code;
            master->DeleteSet(set);
        }
    }
    EXPECT_NE(LoadResString(287), QStringLiteral("Servo Settings:"))
            << "the other languages have their own texts";
}

TEST_F(WindowLanguages, TheGermanMotorPageCaptionTakesTwoLines)
{
    setLanguageOffset(4000);
    Trnx::values().currentUnitLanguage = QStringLiteral("DE");
    clsParameters *set = openSet("RN700-MV481", "Set");
    auto *machine = qobject_cast<frmMachineParameters *>(show(set, 2));
    const QString motor = LoadResString(1671);
    EXPECT_EQ(machine->tabParameters()->tabText(0),
              motor.left(6) + QStringLiteral("-\n") + motor.mid(6));
}

} // namespace
} // namespace velumo::testing
