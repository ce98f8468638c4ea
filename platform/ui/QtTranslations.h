#pragma once

#include <QString>
#include <QTranslator>
#include <memory>

namespace velumo {

// Qt's own texts (the file, colour and printer dialogs, standard buttons, context menus) in the
// program's language: Qt's translation of the current language, installed on the application
// and replaced whenever the language changes. One lives as long as the windowed program.
class QtTranslations
{
public:
    QtTranslations();
    ~QtTranslations();
    QtTranslations(const QtTranslations &) = delete;
    QtTranslations &operator=(const QtTranslations &) = delete;

    // Qt's name of the language at a language offset ("fr" at 2000); empty for English, whose
    // texts Qt has built in.
    static QString qtLanguage(int offset);
    // The language whose translation is installed now; empty when none is.
    QString installed() const { return m_language; }

private:
    void follow(int offset);

    std::unique_ptr<QTranslator> m_translator;
    QString m_language;
};

} // namespace velumo
