// Journey: the first start in each of the translated languages, through the windows a new user
// meets: none of them shows an English text that the language translates.
#include "mainwindow/frmMDI.h"
#include "platform/StringTable.h"
#include "tests/journeys/Journey.h"
#include "tests/journeys/ProjectSteps.h"
#include "tests/journeys/ShownTexts.h"

#include <QAbstractButton>
#include <QTest>

namespace velumo::journeys {
namespace {

struct Language
{
    const char *code;
    int flag; // the flag's place in the language question
};

void PrintTo(const Language &language, std::ostream *os)
{
    *os << language.code;
}

class InEveryLanguage : public Journey, public ::testing::WithParamInterface<Language>
{
protected:
    // Every English text the window shows although the language translates it is a finding.
    void lookAt(const QWidget &window)
    {
        // The PLC dialog's parity names go into the PLC's device string as they stand.
        static const QStringList data{QStringLiteral("None"), QStringLiteral("Even"),
                                      QStringLiteral("Odd"), QStringLiteral("Mark"),
                                      QStringLiteral("Space")};
        for (const QString &finding : englishLeftBehind(window, GetParam().flag * 2000, data))
            ADD_FAILURE() << GetParam().code << ": English left behind in "
                          << finding.toStdString();
    }
    void clickChild(QWidget &window, const char *name)
    {
        auto *button = window.findChild<QAbstractButton *>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void closeWith(const char *tool, const char *dialog, const char *button)
    {
        onDialog(QLatin1String(dialog), [this, button](QWidget &w) { clickChild(w, button); });
        menu(QLatin1String(tool));
        EXPECT_TRUE(waitUntil([&] { return dialogsDone(); })) << dialog;
    }
};

TEST_P(InEveryLanguage, TheWindowsOfAFirstStartAndANewProjectSpeakIt)
{
    const Language language = GetParam();
    onDialog(QStringLiteral("Frmflags"), [&](QWidget &flags) {
        QWidget *flag = flags.findChild<QWidget *>(QStringLiteral("ImgFlag%1").arg(language.flag));
        ASSERT_NE(flag, nullptr);
        QTest::mouseClick(flag, Qt::LeftButton);
        clickChild(flags, "CmdOK");
    });
    onDialog(QStringLiteral("FrmTutorial"), [&](QWidget &welcome) {
        lookAt(welcome);
        clickChild(welcome, "Command2");
    });
    frmMDI *window = startProgram();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(waitUntil([&] { return dialogsDone(); }));
    EXPECT_EQ(stored(QStringLiteral("Language")), QLatin1String(language.code));
    lookAt(*window);

    // From here on every dialog is looked at before it is answered.
    lookAtEveryDialog([this](QWidget &dialog) { lookAt(dialog); });
    closeWith("MenuToolsOptions", "frmOptions", "cmdCancel");
    closeWith("MenuHelpAbout", "frmAboutBox", "cmdOK");
    window->activateWindow();
    QTest::keyClick(window, Qt::Key_F1);
    QWidget *help = nullptr;
    EXPECT_TRUE(waitUntil([&] { return (help = shownWindow(QStringLiteral("HelpBrowser"))); }));
    if (help) {
        lookAt(*help);
        help->close();
    }

    newPlc(*this, QStringLiteral("Press"), 47300);
    newUnit(*this, QStringLiteral("Press"), QStringLiteral("Spindle"), QStringLiteral("1"), 0);
    // The unit's parameter set and positions, opened from the tree.
    const QStringList documents = childTexts(QStringLiteral("Spindle"));
    ASSERT_EQ(documents.size(), 2);
    for (const QString &document : documents) {
        clickNode(document, true);
        QTest::qWait(200);
    }
    screenshot(QStringLiteral("documents"));
    lookAt(*window);
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top != window && top->isVisible())
            lookAt(*top);
    }
}

INSTANTIATE_TEST_SUITE_P(Journeys, InEveryLanguage,
                         ::testing::Values(Language{"FR", 1}, Language{"DE", 2}, Language{"ES", 3},
                                           Language{"IT", 4}),
                         [](const ::testing::TestParamInfo<Language> &info) {
                             return std::string(info.param.code);
                         });

} // namespace
} // namespace velumo::journeys
