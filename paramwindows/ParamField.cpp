#include "paramwindows/ParamField.h"

#include "core/GeneralCode.h"
#include "core/modLocales.h"
#include "params/clsParameters.h"
#include "paramwindows/ParamEditorWindow.h"
#include "paramwindows/clsParamsMaster.h"
#include "platform/NumberRules.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"
#include "platform/TypedNumber.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace {
constexpr int kStringNotANumber = 1866;
} // namespace

ParamField::ParamField(ParamEditorWindow *window, QWidget *parent, const QString &mnemonic,
                       ParamAccess::Group group, Kind kind, int maxLength)
    : QLineEdit(parent)
    , m_window(window)
    , m_mnemonic(mnemonic)
    , m_group(group)
    , m_kind(kind)
    , m_selectLength(kind == Kind::Integer ? 9 : 11)
    , m_typedLength(maxLength)
{
    setObjectName(QStringLiteral("txt") + mnemonic);
    setMaxLength(maxLength);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(QStringLiteral("0"));
    setMouseTracking(true);
    connect(this, &QLineEdit::textChanged, this, &ParamField::checkText);
}

double ParamField::number() const
{
    // Blanks around a pasted number are skipped as the check skips them; within the text the
    // check leaves nothing the whole-number reader would stop at.
    if (m_kind == Kind::Integer)
        return velumo::NumberRules::Val(text().trimmed()).value_or(0);
    // The reader that decides whether the text is taken also gives its value, so the number
    // stored is the one the check read (a lenient reader skips fewer blanks and would store 0
    // for a pasted "450.5" followed by a line feed or a no-break space).
    return velumo::typedNumber(text()).value_or(0);
}

bool ParamField::readable() const
{
    const QString typed = text().trimmed();
    // Empty and a lone "-" read as 0, as they always did.
    if (typed.isEmpty() || typed == u"-")
        return true;
    if (m_kind == Kind::Decimal)
        return velumo::typedNumber(typed).has_value();
    // A separator in a whole number would be read as the end of its digits, and letters pasted
    // in as 0: a whole number is a sign, digits and an exponent, in any conventions.
    if (typed.contains(u'.') || typed.contains(u','))
        return false;
    static const velumo::LocaleInfo wholeNumber
            = velumo::LocaleInfo::withSeparators(QStringLiteral("."), QString());
    return velumo::typedNumber(typed, wholeNumber).has_value();
}

void ParamField::setError(bool error)
{
    m_error = error;
    QPalette colours = palette();
    const QColor colour = error ? velumo::Twips::colourFromBgr(GeneralCode::nErrorColour())
                                : QPalette().color(QPalette::Text);
    colours.setColor(QPalette::Text, colour);
    setPalette(colours);
}

void ParamField::display(const QString &shown, bool valid, bool colourFirst)
{
    if (colourFirst)
        setError(!valid);
    // The length limit is for typing: a stored value wider than it is shown whole, or leaving
    // the field would store the cut number in its place.
    setMaxLength(std::max(m_typedLength, int(shown.size())));
    setText(shown);
    if (!colourFirst)
        setError(!valid);
}

void ParamField::selectRowAxis()
{
    if (m_axisRow >= 0 && m_window->pdData)
        m_window->pdData->setWindowAxis(m_window->windowId(), qint16(m_axisRow));
}

ParamAccess::Limits ParamField::limits() const
{
    const ParamAccess::Limits l = ParamAccess::limits(*m_window->pdData, m_group, m_mnemonic);
    return m_limits ? m_limits(l) : l;
}

void ParamField::checkText()
{
    const clsParameters *set = m_window->pdData;
    if (!set)
        return;
    selectRowAxis();
    if (m_dashKeepsColour && text() == QLatin1String("-"))
        return;
    if (!readable() && isModified()) {
        setError(true);
        return;
    }
    const ParamAccess::Limits l = ParamAccess::limits(*set, m_group, m_mnemonic);
    const double v = m_check ? m_check(number()) : number();
    setError(v < l.min || v > l.max || v > l.calcMax || (m_checkValidity && !l.valid));
}

void ParamField::commit()
{
    clsParameters *set = m_window->pdData;
    if (!set || m_window->isUnloaded())
        return;
    selectRowAxis();
    // Only what the user typed or pasted is refused: a shown value is stored as it always was.
    if (!readable() && isModified()) {
        refuse();
        return;
    }
    const double v = m_store ? m_store(number()) : number();
    ParamAccess::store(*set, m_group, m_mnemonic, v);
    m_window->refreshSet();
    if (hasFocus())
        m_shownAfterCommit = text();
}

int ParamField::shownAxis() const
{
    const clsParameters *set = m_window->pdData;
    return set ? set->WindowAxis(m_window->windowId()) : -1;
}

bool ParamField::undoCommit()
{
    // Anything else that changed the text since (another axis, a paste or reset of the window)
    // leaves nothing of this field's to undo.
    if (m_shownAfterCommit.isNull() || text() != m_shownAfterCommit || text() == m_shownOnEntry
        || shownAxis() != m_entryAxis)
        return false;
    setMaxLength(std::max(maxLength(), int(m_shownOnEntry.size())));
    // A shown value, not typed: stored as it is.
    setText(m_shownOnEntry);
    commit();
    return true;
}

void ParamField::refuse()
{
    // The stored value is shown again before the user is told, so that the focus the message
    // takes away commits nothing.
    const QString typed = text();
    m_window->refreshSet();
    QString separator;
    modLocales::GetDecimalSeparator(separator);
    velumo::msgBox(velumo::LoadResString(kStringNotANumber).arg(typed, separator),
                   velumo::MsgButtons::Ok, velumo::MsgIcon::Exclamation);
}

void ParamField::showLimits()
{
    clsParameters *set = m_window->pdData;
    if (!set)
        return;
    const qint16 kept = set->WindowAxis(m_window->windowId());
    selectRowAxis();
    const ParamAccess::Limits l = limits();
    set->setWindowAxis(m_window->windowId(), kept);
    const auto shown = [this](double v) { return m_shown ? m_shown(v) : v; };
    if (m_twoLimits)
        m_window->ShowLimits(shown(l.min), shown(l.max));
    else
        m_window->ShowLimits(shown(l.min), shown(l.max), shown(l.calcMax));
}

bool ParamField::keyAllowed(const QString &typed) const
{
    for (const QChar c : typed) {
        // A separator the user's conventions do not take here goes into the text, which the
        // field then refuses as a whole: dropping the key would read "450,5" as 4505.
        if (c == u'.' || c == u',')
            continue;
        qint16 code = c.unicode() > 0x7FFF ? 0x7FFF : qint16(c.unicode());
        if (m_kind == Kind::Integer) {
            if (code >= 32 && code <= 126 && !c.isDigit())
                return false;
            continue;
        }
        modLocales::FilterNumericKey(code);
        if (code == 0)
            return false;
    }
    return true;
}

void ParamField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        commit();
        return;
    }
    if (event->matches(QKeySequence::Undo) && !isUndoAvailable() && undoCommit())
        return;
    if (!event->text().isEmpty() && !(event->modifiers() & Qt::ControlModifier)
        && !keyAllowed(event->text())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ParamField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Back from a popup over the field (its context menu): the window never stopped being the
    // current one, and a redisplay would wipe the edit that goes on.
    if (m_popupOver) {
        m_popupOver = false;
        return;
    }
    m_window->reportFocus();
    selectRowAxis();
    m_shownOnEntry = text();
    m_entryAxis = shownAxis();
    m_shownAfterCommit.clear();
    clsParamsMaster *master = clsParamsMaster::instance();
    if (master && master->fInsert)
        return;
    // A click places the caret after the focus arrives; the selection is made once it has.
    QPointer<ParamField> self(this);
    const int length = m_selectLength;
    QTimer::singleShot(0, this, [self, length] {
        if (self && self->hasFocus())
            self->setSelection(0, length);
    });
}

void ParamField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A popup (the field's context menu) takes the focus without the user leaving the field:
    // committing here would store a half-typed or emptied text, and the selection a Paste
    // replaces would be gone. A menu command commits the pending edit itself.
    if (poppedOver(*event)) {
        m_popupOver = true;
        return;
    }
    deselect();
    commit();
}

bool ParamField::poppedOver(const QFocusEvent &event)
{
    if (event.reason() == Qt::PopupFocusReason)
        return true;
    // Some window systems also hand the activation to the popup's own window.
    const QWidget *active = QApplication::activeWindow();
    return event.reason() == Qt::ActiveWindowFocusReason && active
           && active->windowType() == Qt::Popup;
}

void ParamField::mouseMoveEvent(QMouseEvent *event)
{
    QLineEdit::mouseMoveEvent(event);
    showLimits();
}
