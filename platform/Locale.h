#pragma once

#include <QDateTime>
#include <QString>

class QLocale;

namespace velumo {

// The user's regional conventions as the program reads them: the number separators and the
// short-date pattern. An empty text stands for a convention that could not be read.
struct LocaleInfo
{
    QString decimalSeparator;
    QString thousandSeparator;
    QString listSeparator; // ";" where the decimal separator is ",", else ","
    QString shortDatePattern;

    // The conventions of a Qt locale. Qt knows no list separator; it follows the decimal one.
    static LocaleInfo from(const QLocale &locale);
    // Fixed conventions with the list separator derived as above (tests, fixed formats).
    static LocaleInfo withSeparators(const QString &decimal, const QString &thousands,
                                     const QString &shortDate = QStringLiteral("dd/MM/yyyy"));

    bool operator==(const LocaleInfo &) const = default;
};

// Where the conventions come from. The program reads the system's anew on every call; tests
// install fixed ones.
class LocaleProvider
{
public:
    virtual ~LocaleProvider() = default;
    virtual LocaleInfo current() const = 0;
};

// The conventions in force now.
LocaleInfo userLocale();
// Installs a provider; nullptr returns to the system's conventions.
void setLocaleProvider(const LocaleProvider *provider);

// A date and time in the "general date" form of the conventions in force: the short date,
// a blank and the time as HH:mm:ss.
QString generalDate(const QDateTime &when);

// Installs fixed conventions for the lifetime of the object and restores the previous
// provider afterwards.
class ScopedLocale final : public LocaleProvider
{
public:
    explicit ScopedLocale(LocaleInfo info);
    ~ScopedLocale() override;
    ScopedLocale(const ScopedLocale &) = delete;
    ScopedLocale &operator=(const ScopedLocale &) = delete;

    LocaleInfo current() const override { return m_info; }

private:
    LocaleInfo m_info;
    const LocaleProvider *m_previous;
};

} // namespace velumo
