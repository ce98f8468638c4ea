#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QObject;

namespace velumo {

// A place where a lower part of the program, or a window, calls what a higher part connects at
// start-up: an installed host or service, a listener, a host's hook. Each is declared once, next
// to what holds it, with a probe that tells whether it is connected now. The program's
// composition test starts the program as main() does and asserts that every declared seam is
// connected, so a seam added later cannot ship empty. A seam is declared for as long as its
// declaration lives: a host's hooks come and go with the host.
class SeamDeclaration
{
public:
    SeamDeclaration(QString name, std::function<bool()> connected);
    ~SeamDeclaration();
    SeamDeclaration(const SeamDeclaration &) = delete;
    SeamDeclaration &operator=(const SeamDeclaration &) = delete;

    const QString &name() const { return m_name; }
    bool connected() const { return m_connected(); }

private:
    QString m_name;
    std::function<bool()> m_connected;
};

// The names of every seam declared now, and of those among them not connected, in the order
// they were declared.
QStringList declaredSeams();
QStringList unconnectedSeams();

// A hook that a host object calls when it is set: a std::function declared as a seam of that
// name for as long as its owner lives.
template<typename Signature>
class Hook : public std::function<Signature>
{
public:
    explicit Hook(const char *name)
        : m_seam(QLatin1String(name), [this] { return bool(*this); })
    {}
    using std::function<Signature>::operator=;

private:
    SeamDeclaration m_seam;
};

// Which object connected a program-wide seam last. The object that connects a seam clears it
// when it ends, but only while it is still the one that connected it: a later main window that
// connected the seam since keeps its connection when an earlier one ends.
class SeamOwner
{
public:
    // `owner` connected the seam now; `clear` runs when `owner` ends, unless another object
    // connected the seam in the meantime.
    void connectedBy(QObject &owner, std::function<void()> clear);

private:
    const QObject *m_owner = nullptr;
};

} // namespace velumo
