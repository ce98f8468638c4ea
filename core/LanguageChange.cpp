#include "core/LanguageChange.h"

#include "platform/Seams.h"

namespace Trnx {

namespace {
std::function<void(const QString &)> &listener()
{
    static std::function<void(const QString &)> registered;
    return registered;
}
// The main window's load: the units follow the language chosen in Options.
const velumo::SeamDeclaration languageChangeSeam(QStringLiteral("LanguageChangeListener"),
                                                 &hasLanguageChangeListener);
} // namespace

void setLanguageChangeListener(std::function<void(const QString &code)> l)
{
    listener() = std::move(l);
}

bool hasLanguageChangeListener()
{
    return bool(listener());
}

void notifyLanguageChanged(const QString &code)
{
    if (listener())
        listener()(code);
}

} // namespace Trnx
