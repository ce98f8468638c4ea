// Every parameter window in English and in another language: its texts come from that
// language's string table, none is left as a layout placeholder, and none is cut.
#include "paramwindows/frmMachineParameters.h"
#include "paramwindows/frmParamsProps.h"
#include "paramwindows/frmServoParameters.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"
#include "tests/paramwindows/ParamWindowsFixture.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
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

// Whether a control shows with the window: no holder of it is hidden but a tab page not chosen,
// which shows when its tab is. (A frame a unit model does not use never shows.)
bool shows(const QWidget *control, const QWidget *window)
{
    for (const QWidget *w = control; w && w != window; w = w->parentWidget()) {
        if (w->isHidden() && !qobject_cast<const QStackedWidget *>(w->parentWidget()))
            return false;
    }
    return true;
}

// Controls whose one-line caption needs more room than they have.
QStringList cutCaptions(const QWidget *window)
{
    QStringList cut;
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (shows(label, window) && !label->wordWrap() && label->pixmap().isNull()
            && label->objectName() != QLatin1String("lblStatus")
            && label->sizeHint().width() > label->width() + 1)
            cut << label->objectName() + u':' + label->text();
    }
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (shows(button, window) && button->sizeHint().width() > button->width() + 1)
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

// The status line runs along the window's foot as far right as its layout puts it, also where a
// language's captions widen the window.
TEST_F(WindowLanguages, TheStatusLineWidensWithTheWindow)
{
    struct Layout
    {
        int id;
        // In twips: the window's width, the status line's left and width.
        int window, left, width;
    };
    const Layout layouts[] = {{0, 8370, 0, 8385}, {1, 6735, 300, 6450}, {2, 8025, 300, 7728},
                              {3, 6870, 0, 6855}, {4, 7125, 300, 6840}, {5, 6270, 315, 5445}};
    for (const Language &language : kLanguages) {
        setLanguageOffset(language.offset);
        Trnx::values().currentUnitLanguage = QLatin1String(language.code);
        clsParameters *set = openSet(QStringLiteral("LQ5W-MV481"), QStringLiteral("Set"));
        for (const Layout &layout : layouts) {
            ParamEditorWindow *window = show(set, layout.id);
            ASSERT_NE(window, nullptr);
            const QRect status = window->lblStatus()->geometry();
            const int laidOut
                    = Twips::toPixels(layout.window) - Twips::toPixels(layout.left + layout.width);
            EXPECT_NEAR(window->width() - status.x() - status.width(), laidOut, 1)
                    << language.code << ' ' << window->objectName().toStdString() << " is "
                    << window->width() << " px wide";
        }
        master->DeleteSet(set);
    }
}

// A tab shows one line: the German motor page reads whole rather than broken after "Motor-"
// into a second line its tab has no room for.
TEST_F(WindowLanguages, TheGermanMotorPageCaptionTakesOneLine)
{
    setLanguageOffset(4000);
    Trnx::values().currentUnitLanguage = QStringLiteral("DE");
    clsParameters *set = openSet("RN700-MV481", "Set");
    auto *machine = qobject_cast<frmMachineParameters *>(show(set, 2));
    EXPECT_EQ(machine->tabParameters()->tabText(0), LoadResString(1671));
}

// A caption beside its field keeps to one line where its page has the room, the field and what
// stands beside it moving aside: the Spanish maximum motor speed reads on one line.
TEST_F(WindowLanguages, ACaptionBesideItsFieldTakesOneLineWhereItsPageHasRoom)
{
    setLanguageOffset(6000);
    Trnx::values().currentUnitLanguage = QStringLiteral("ES");
    clsParameters *set = openSet("LQ5W-MV481", "Set");
    QWidget *machine = show(set, 2);
    const auto *label = machine->findChild<QLabel *>(QStringLiteral("LblMaxMtrSpeed"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), LoadResString(222));
    EXPECT_FALSE(label->wordWrap());
    EXPECT_GE(label->width(), label->sizeHint().width());
}

} // namespace
} // namespace velumo::testing
