/*
 * Finds access keys that several captions of one window share. The captions active on the tab page
 * that shows are gathered, each is reduced to its marked letter, and a letter met more than once
 * becomes a line of text. A separate check tells whether such a line is among the clashes the
 * English texts bring along; it compares finished wording, so it depends on the format of those
 * lines.
 */
#include "tests/support/MnemonicClashes.h"

#include "tests/support/EveryTabPage.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <iterator>

namespace velumo::test {

QString mnemonicOf(const QString &caption)
{
    // The bound keeps i + 1 inside the caption, so a trailing "&" marks nothing.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        // Stepping over both signs keeps the second from counting as a marker: "A&&B&c" gives "c",
        // not "&".
        if (caption.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return caption.at(i + 1).toLower();
    }
    return {};
}

QStringList sharedMnemonics(const QStringList &captions)
{
    QMap<QString, QStringList> byKey;
    for (const QString &caption : captions) {
        const QString key = mnemonicOf(caption);
        // A lone "&", as in "Save & Close", yields a blank, which is no access key.
        if (!key.isEmpty() && key != u" ")
            byKey[key] << caption;
    }
    QStringList shared;
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it) {
        if (it->size() > 1)
            shared << QStringLiteral("Alt+%1: %2")
                              .arg(it.key().toUpper(), it->join(QStringLiteral(", ")));
    }
    return shared;
}

bool givenByTheEnglishTexts(const QString &languageCode, const QString &clash)
{
    // The English captions as the string table holds them share these keys; the translations
    // keep theirs apart.
    static const char *const kEnglish[] = {
            "Alt+S: &Save File, &Save Project As",
            "Alt+A: Select &All, Reset &Axis",
            "Alt+R: Clea&r, &Remove, &Reset all Axes",
            "Alt+R: Clea&r, P&roperties",
            "Alt+R: P&roperties, &Remove",
            "Alt+G: Show &G Code Fly-by help, &General",
    };
    // The clash need only end with a listed line, so text put in front of it does no harm. The
    // order of the captions counts: "Alt+R: &Remove, P&roperties" is not excused.
    return languageCode == QLatin1String("GB")
           && std::any_of(std::begin(kEnglish), std::end(kEnglish),
                          [&](const char *given) { return clash.endsWith(QLatin1String(given)); });
}

namespace {

// The captions whose access keys act in the window as it shows now.
QStringList activeCaptions(const QWidget &window)
{
    QStringList captions;
    for (const QWidget *control : window.findChildren<QWidget *>()) {
        // isVisibleTo asks what would show once the window does, so the window itself need not be
        // on screen. Child windows are left out.
        if (control->isWindow() || !control->isVisibleTo(&window))
            continue;
        // Check boxes and option buttons derive from QAbstractButton, so this one cast covers them
        // too.
        if (const auto *button = qobject_cast<const QAbstractButton *>(control))
            captions << button->text();
        else if (const auto *label = qobject_cast<const QLabel *>(control); label && label->buddy())
            captions << label->text();
        else if (const auto *box = qobject_cast<const QGroupBox *>(control);
                 box && box->isCheckable())
            captions << box->title();
        else if (const auto *tabs = qobject_cast<const QTabBar *>(control)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->isTabVisible(i))
                    captions << tabs->tabText(i);
            }
        } else if (const auto *bar = qobject_cast<const QMenuBar *>(control)) {
            for (const QAction *entry : bar->actions()) {
                if (entry->isVisible())
                    captions << entry->text();
            }
        }
    }
    return captions;
}

} // namespace

QStringList mnemonicClashes(QWidget &window)
{
    // The captions are gathered afresh at each call, because the page chosen decides which
    // controls show.
    return onEveryTabPage(window, [&window] { return sharedMnemonics(activeCaptions(window)); });
}

} // namespace velumo::test
