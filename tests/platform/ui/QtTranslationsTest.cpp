// Qt's own texts follow the program's language: standard buttons and the file dialog.
#include "platform/ui/QtTranslations.h"

#include "platform/StringTable.h"

#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace velumo;

namespace {

QString cancelText()
{
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text().remove(u'&');
}

TEST(QtTranslations, QtsOwnButtonsSpeakTheChosenLanguage)
{
    if (QLibraryInfo::path(QLibraryInfo::TranslationsPath).isEmpty())
        GTEST_SKIP() << "no Qt translations folder";
    setLanguageOffset(0);
    {
        QtTranslations translations;
        EXPECT_EQ(cancelText(), QStringLiteral("Cancel"));
        const struct
        {
            int offset;
            const char *language;
            const char *cancel;
        } cases[] = {{2000, "fr", "Annuler"},
                     {4000, "de", "Abbrechen"},
                     {6000, "es", "Cancelar"},
                     {8000, "it", "Annulla"},
                     {0, "", "Cancel"}};
        for (const auto &c : cases) {
            setLanguageOffset(c.offset);
            EXPECT_EQ(translations.installed(), QString::fromLatin1(c.language)) << c.offset;
            EXPECT_EQ(cancelText(), QString::fromUtf8(c.cancel)) << c.offset;
        }
    }
    // The language in force when the program starts is spoken from the first dialog on.
    setLanguageOffset(4000);
    {
        QtTranslations later;
        EXPECT_EQ(cancelText(), QStringLiteral("Abbrechen"));
    }
    setLanguageOffset(0);
}

} // namespace
