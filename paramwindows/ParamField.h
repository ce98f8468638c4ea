#pragma once

#include "paramwindows/ParamAccess.h"

#include <QLineEdit>
#include <functional>

class ParamEditorWindow;

// One number field of a parameter window: it colours its text by the parameter's limits and
// validity while the user types, filters the keys its kind allows, and stores its number on
// Enter and when it loses the focus (out-of-range values too: only the colour tells). A text
// that is no number in the user's conventions is refused with a message, never read as 0 or
// as another number. A popup over the field (its context menu) is no leaving: the edit and its
// selection stay. Ctrl+Z undoes the typing and, once nothing typed is left to undo, puts back
// the number the field showed when the user came in.
class ParamField : public QLineEdit
{
    Q_OBJECT

public:
    enum class Kind {
        Integer, // digits only; a whole number (a sign, digits, an exponent) and nothing else
        Decimal, // digits, separators and "-"; the text's number in the user's locale
    };

    ParamField(ParamEditorWindow *window, QWidget *parent, const QString &mnemonic,
               ParamAccess::Group group, Kind kind, int maxLength);

    QString mnemonic() const { return m_mnemonic; }
    Kind kind() const { return m_kind; }
    // Characters selected on focus when the fields are in overwrite mode.
    void setSelectLength(int length) { m_selectLength = length; }
    // The number the window compares with the limits, and the one it stores, made from the
    // number of the text (the LQ time fields show and take twice the stored value).
    void setCheckValue(std::function<double(double)> transform) { m_check = std::move(transform); }
    void setStoreValue(std::function<double(double)> transform) { m_store = std::move(transform); }
    // The limits shown on the status line, made from the stored ones.
    void setShownLimits(std::function<double(double)> transform) { m_shown = std::move(transform); }
    // The limits a field works with, made from the parameter's (checked and shown alike).
    void setLimits(std::function<ParamAccess::Limits(ParamAccess::Limits)> transform)
    {
        m_limits = std::move(transform);
    }
    // The status line shows the lower and upper limit only.
    void setTwoLimits(bool two) { m_twoLimits = two; }
    // A text of "-" alone leaves the colour as it is.
    void setDashKeepsColour(bool keep) { m_dashKeepsColour = keep; }
    // The typed value is checked against the limits only, not the stored value's validity.
    void setCheckValidity(bool check) { m_checkValidity = check; }
    // A field of one row of a window that shows all axes: every step first makes the row's
    // axis the window's axis (the limits under the mouse put the window's axis back).
    void setAxisRow(int axis) { m_axisRow = axis; }

    // Shows a stored value: the colour of its validity and the text (in the order given: the
    // colour first lets the text's own check colour it again).
    void display(const QString &text, bool valid, bool colourFirst = true);
    // The number of the text as this kind reads it.
    double number() const;
    bool showsError() const { return m_error; }
    void commit();
    void showLimits();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void checkText();
    // Whether the text reads as a number of the field's kind in the user's conventions.
    bool readable() const;
    // Shows the stored value again and tells the user why the typed text was not taken.
    void refuse();
    void setError(bool error);
    bool keyAllowed(const QString &text) const;
    void selectRowAxis();
    // Puts back the number shown when the field took the focus, when a commit of this field is
    // what changed it; true when it did.
    bool undoCommit();
    int shownAxis() const;
    // The focus went to a popup over the field, which is no leaving of it.
    static bool poppedOver(const QFocusEvent &event);
    ParamAccess::Limits limits() const;

    ParamEditorWindow *m_window;
    QString m_mnemonic;
    ParamAccess::Group m_group;
    Kind m_kind;
    int m_selectLength;
    int m_typedLength;
    bool m_error = false;
    bool m_dashKeepsColour = false;
    bool m_checkValidity = true;
    int m_axisRow = -1;
    std::function<double(double)> m_check;
    std::function<double(double)> m_store;
    std::function<double(double)> m_shown;
    std::function<ParamAccess::Limits(ParamAccess::Limits)> m_limits;
    bool m_twoLimits = false;
    // The text shown when the field took the focus and the axis it belonged to, and the text
    // shown after this field's last commit while it kept the focus.
    QString m_shownOnEntry;
    int m_entryAxis = -1;
    QString m_shownAfterCommit;
    // A popup over the field has the focus; the edit goes on when it comes back.
    bool m_popupOver = false;
};
