/*
 * Holds the program's current help implementation behind one pointer, which starts at a fallback
 * whose topic, contents and search calls all return error 48. Callers reach it through help().
 */
#include "platform/Help.h"

#include "platform/Seams.h"

#include <QObject>
#include <QVariant>

namespace velumo {

namespace {
// No help browser: the outcome of a help library that cannot be loaded.
class NoHelp final : public Help
{
public:
    Result<void> showTopic(const QString &, int) override { return missing(); }
    Result<void> showContents(const QString &) override { return missing(); }
    Result<void> showSearch(const QString &) override { return missing(); }
    void closeAll() override {}

private:
    static Error missing() { return Error{48, QStringLiteral("Error in loading DLL")}; }
};

NoHelp noHelp;
Help *current = &noHelp;
const SeamDeclaration helpSeam(QStringLiteral("Help"), [] { return current != &noHelp; });
} // namespace

int helpContextIdOf(const QObject *window)
{
    return window ? window->property(HelpContextIdProperty).toInt() : 0;
}

QString helpAnchor(int contextId)
{
    return QLatin1Char('h') + QString::number(contextId);
}

Help &help()
{
    return *current;
}

void setHelp(Help *implementation)
{
    // Null brings the fallback back, so help() has an object to return. The pointer is only
    // stored, not owned: an implementation must be replaced here before it is destroyed.
    current = implementation ? implementation : &noHelp;
}

} // namespace velumo
