/*
 * Keeps Qt's translator in step with the program's language offset. The constructor applies the
 * current offset, then an observer passes later changes to follow(), which swaps the translator.
 */
#include "platform/ui/QtTranslations.h"

#include "platform/StringTable.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace velumo {

QtTranslations::QtTranslations()
{
    follow(languageOffset());
    setLanguageOffsetObserver([this](int offset) { follow(offset); });
}

QtTranslations::~QtTranslations()
{
    // The observer captures this, so it is dropped before the object goes.
    setLanguageOffsetObserver({});
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

QString QtTranslations::qtLanguage(int offset)
{
    switch (offset) {
    case 2000:
        return QStringLiteral("fr");
    case 4000:
        return QStringLiteral("de");
    case 6000:
        return QStringLiteral("es");
    case 8000:
        return QStringLiteral("it");
    case 10000:
        return QStringLiteral("ja");
    default:
        return {};
    }
}

void QtTranslations::follow(int offset)
{
    const QString language = qtLanguage(offset);
    // A language whose files failed to load leaves m_language empty, so asking for it again tries
    // the load again instead of stopping here.
    if (language == m_language && (m_translator || language.isEmpty()))
        return;
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    m_language.clear();
    if (language.isEmpty())
        return;
    auto translator = std::make_unique<QTranslator>();
    // qt_<language> brings the translations of every Qt module installed (qtbase and the rest).
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qt_") + language, folder)
        && !translator->load(QStringLiteral("qtbase_") + language, folder))
        return; // without the translations Qt speaks English, as before
    // Qt does not take ownership of an installed translator; m_translator keeps it alive until it
    // is removed.
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
    m_language = language;
}

} // namespace velumo
