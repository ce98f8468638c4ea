#include "core/LanguageChange.h"

namespace Trnx {

namespace {
std::function<void()> &listener()
{
    static std::function<void()> registered;
    return registered;
}
} // namespace

void setLanguageChangeListener(std::function<void()> l)
{
    listener() = std::move(l);
}

void notifyLanguageChanged()
{
    if (listener())
        listener()();
}

} // namespace Trnx
