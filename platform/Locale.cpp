/*
 * Supplies the regional conventions for number and date text through one shared provider pointer.
 * userLocale() asks that provider on each call, and the default one reads the system's settings.
 * setLocaleProvider() and ScopedLocale redirect the pointer, and generalDate() formats with
 * whatever it then yields.
 */
#include "platform/Locale.h"

#include <QLocale>

namespace velumo {

namespace {

QString listSeparatorFor(const QString &decimal)
{
    return decimal == u"," ? QStringLiteral(";") : QStringLiteral(",");
}

// The system's conventions, read anew each time so that a change in the user's settings
// shows at once, as the old system calls did.
class SystemLocale final : public LocaleProvider
{
public:
    LocaleInfo current() const override { return LocaleInfo::from(QLocale::system()); }
};

const SystemLocale systemLocale;
// Never null, which userLocale() relies on. It does not own its target, so an installed provider
// must outlive its use.
const LocaleProvider *provider = &systemLocale;

} // namespace

LocaleInfo LocaleInfo::from(const QLocale &locale)
{
    LocaleInfo info;
    info.decimalSeparator = locale.decimalPoint();
    info.thousandSeparator = locale.groupSeparator();
    info.listSeparator = listSeparatorFor(info.decimalSeparator);
    info.shortDatePattern = locale.dateFormat(QLocale::ShortFormat);
    return info;
}

LocaleInfo LocaleInfo::withSeparators(const QString &decimal, const QString &thousands,
                                      const QString &shortDate)
{
    return {decimal, thousands, listSeparatorFor(decimal), shortDate};
}

LocaleInfo userLocale()
{
    return provider->current();
}

void setLocaleProvider(const LocaleProvider *implementation)
{
    provider = implementation ? implementation : &systemLocale;
}

ScopedLocale::ScopedLocale(LocaleInfo info)
    : m_info(std::move(info))
    , m_previous(provider)
{
    // Scopes can nest, but they must end in reverse order, as each restores the provider it
    // replaced.
    provider = this;
}

ScopedLocale::~ScopedLocale()
{
    provider = m_previous;
}

QString generalDate(const QDateTime &when)
{
    const QString pattern = userLocale().shortDatePattern;
    // An empty pattern falls back to the ISO form, yyyy-MM-dd.
    const QString date
            = pattern.isEmpty() ? when.date().toString(Qt::ISODate) : when.date().toString(pattern);
    return date + u' ' + when.time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace velumo
