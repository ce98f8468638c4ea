/*
 * Edits one unit's name, model, number, response time and port, writing to the unit and the link
 * values while the user works and not only on OK. The first show takes a snapshot of the unit and
 * fills the boxes; leaving a box checks it and passes its value to the link. OK checks name and
 * number, then applies the model, the response time and the stored settings in that order. Cancel
 * puts the snapshot and the old link values back. Both ways out end in done(), which releases the
 * on-line guard and the modal flag.
 */
#include "model/ui/frmSetMC.h"

#include "core/ProgramValues.h"
#include "core/ui/Menus.h"
#include "core/ui/StoredTextBox.h"
#include "core/ui/TwipsLayout.h"
#include "model/UnitNumbers.h"
#include "model/ui/UnitDialogLinks.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"
#include "platform/menubar/MenuBarModel.h"
#include "platform/menubar/MenuTool.h"
#include "platform/ui/FieldCheckFocus.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QToolTip>
#include <cmath>
#include <functional>

namespace velumo {

namespace {

// The one model with a port of its own: the port box is enabled for it alone, and OK does not hand
// its PLC's entry to the middleware.
const QString kSerialModel = QStringLiteral("T310K-MV281");
// The longest name the box takes when typed.
constexpr int NameLength = 32;

QRect at(int left, int top, int width, int height)
{
    return Twips::toPixels(QRect(left, top, width, height));
}

bool startsWith(const QString &text, const char *prefix)
{
    return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

bool contains(const QString &text, const char *part)
{
    return text.contains(QLatin1String(part), Qt::CaseInsensitive);
}

bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A number rounded to a whole number and written with at least two digits.
QString twoDigits(double value)
{
    const long long whole = std::llround(value);
    // 7 becomes "07", 7.6 becomes "08" and 12 stays "12".
    return QStringLiteral("%1").arg(whole, 2, 10, QLatin1Char('0'));
}

bool isForbiddenInName(QChar c)
{
    return QStringLiteral("\"&*?:; /\\,").contains(c);
}

} // namespace

// Gives the places of "TMO:" and of the semicolon that closes it, with -1 as the end when the
// entry is the last one. For "TMO:2000;FRAME:1" the start is 0 and the end 8.
std::optional<ReplyTimeoutEntry> findReplyTimeout(const QString &device)
{
    const qsizetype start = device.indexOf(QLatin1String("TMO:"), 0, Qt::CaseInsensitive);
    if (start < 0)
        return std::nullopt;
    return ReplyTimeoutEntry{start, device.indexOf(QLatin1Char(';'), start)};
}

// Returns the device string with its reply time-out set to `ms`, or nothing when there is neither
// a TMO entry to replace nor a place to insert one. Callers then keep the string they have.
std::optional<QString> withReplyTimeout(const QString &device, qint64 ms)
{
    const QString entry = QStringLiteral("TMO:") + QString::number(ms);
    if (const auto tmo = findReplyTimeout(device)) {
        QString result = device;
        // Stops short of the semicolon, so the entries after it stay separated: "TMO:2000;FRAME:1"
        // with 5000 becomes "TMO:5000;FRAME:1".
        result.replace(tmo->start, (tmo->end < 0 ? device.size() : tmo->end) - tmo->start, entry);
        return result;
    }
    const qsizetype frame = device.indexOf(QLatin1String("FRAME:"), 0, Qt::CaseInsensitive);
    // A new entry goes in front of FRAME, but only when something stands before it: "X;FRAME:1"
    // with 3000 becomes "X;TMO:3000;FRAME:1", while a string that begins with FRAME is left alone.
    if (frame >= 2) {
        QString result = device;
        result.insert(frame, entry + QLatin1Char(';'));
        return result;
    }
    return std::nullopt;
}

frmSetMC::frmSetMC(UnitDialogLinks &links, QWidget *parent)
    : QDialog(parent)
    , m_links(links)
{
    setObjectName(QStringLiteral("frmSetMC"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Twips::toPixels(QSize(6810, 5220)));
    setProperty(velumo::HelpContextIdProperty, velumo::HelpTopics::UnitSettings);
    buildControls();
}

frmSetMC::~frmSetMC() = default;

void frmSetMC::buildControls()
{
    auto label = [](QWidget *parent, const QRect &place) {
        auto *l = new QLabel(parent);
        l->setGeometry(place);
        return l;
    };
    auto edit = [this](QWidget *parent, const char *name, const QRect &place) {
        auto *e = new QLineEdit(parent);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(place);
        // The filter is what runs the checks when a box loses the focus; see eventFilter for the
        // boxes that have one.
        e->installEventFilter(this);
        return e;
    };
    m_nameLabel = label(this, at(240, 240, 1500, 300));
    m_name = edit(this, "TxtMCName", at(1800, 200, 2400, 315));
    m_name->setMaxLength(NameLength);
    m_typeLabel = label(this, at(240, 660, 1500, 300));
    m_models = new QComboBox(this);
    m_models->setObjectName(QStringLiteral("CboMCs"));
    m_models->setGeometry(at(1800, 620, 2400, 315));

    m_frame = new QGroupBox(this);
    m_frame->setGeometry(at(120, 1080, 4440, 2760));
    m_netLabel = label(m_frame, at(120, 300, 1500, 300));
    m_net = edit(m_frame, "TxtNet", at(1680, 280, 1000, 315));
    m_net->setEnabled(false);
    m_nodeLabel = label(m_frame, at(120, 760, 1500, 300));
    m_node = edit(m_frame, "TxtNode", at(1680, 740, 1000, 315));
    m_node->setEnabled(false);
    m_unitLabel = label(m_frame, at(120, 1220, 1500, 300));
    m_unitNumber = edit(m_frame, "TxtUnit", at(1680, 1200, 1000, 315));
    m_responseLabel = label(m_frame, at(120, 1680, 1500, 300));
    m_responseLabel->setCursor(Qt::WhatsThisCursor);
    m_responseLabel->installEventFilter(this);
    // A transparent label over the response caption and a little wider, so a click just beside the
    // text brings up the explanation too. LoadRes gives it its final size.
    m_responseOverlay = label(m_frame, at(120, 1680, 1600, 300));
    m_responseOverlay->setAttribute(Qt::WA_TranslucentBackground);
    m_responseOverlay->setCursor(Qt::WhatsThisCursor);
    m_responseOverlay->installEventFilter(this);
    m_response = edit(m_frame, "TxtResponse", at(1680, 1660, 1000, 315));
    // Three characters are enough for the upper limit, 600, and for a fraction such as 2.5.
    m_response->setMaxLength(3);
    m_comPortLabel = label(m_frame, at(120, 2140, 1500, 300));
    m_comPort = edit(m_frame, "txtComPort", at(1680, 2120, 1000, 315));
    m_comPort->setText(QStringLiteral("COM1"));

    m_link = new QPushButton(this);
    m_link->setObjectName(QStringLiteral("CmdLink"));
    m_link->setGeometry(at(4680, 1200, 1980, 400));
    auto valueLabel = [this](const char *name, const QRect &place) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(place);
        l->setFrameShape(QFrame::Box);
        l->setStyleSheet(QStringLiteral("color: blue"));
        return l;
    };
    m_device = valueLabel("LblDevice", at(120, 3960, 6540, 315));
    m_resp = label(this, at(4680, 1800, 900, 300));
    m_resp2 = valueLabel("LblResp2", at(4680, 2160, 900, 315));
    m_time = label(this, at(5700, 2160, 900, 300));
    m_retries = label(this, at(4680, 2640, 900, 300));
    m_retries2 = valueLabel("LblRetries2", at(4680, 3000, 900, 315));

    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("ButtonOk"));
    m_ok->setGeometry(at(4680, 120, 1980, 336));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("CmdCancel"));
    m_cancel->setGeometry(at(4680, 540, 1980, 336));
    m_help = new QPushButton(this);
    m_help->setObjectName(QStringLiteral("HelpButton"));
    m_help->setGeometry(at(4680, 4560, 1980, 336));
    // Otherwise Enter in a text box would press one of these buttons, and the dialog could close
    // in the middle of an entry.
    for (QPushButton *button : {m_ok, m_cancel, m_help, m_link})
        button->setAutoDefault(false);

    // The activated signal comes only from the user's choice, not from setCurrentIndex, which is
    // why fillModelList calls modelSelected itself.
    connect(m_models, &QComboBox::activated, this, &frmSetMC::modelSelected);
    connect(m_ok, &QPushButton::clicked, this, &frmSetMC::okClicked);
    connect(m_link, &QPushButton::clicked, this, &frmSetMC::CmdLink_Click);
    connect(m_cancel, &QPushButton::clicked, this, &frmSetMC::reject);
    connect(m_help, &QPushButton::clicked, this, [this] { Menus::ShowFormHelp(this); });
    // Filters the name as typed and as pasted or dropped: these characters would break the
    // project file's lines and the default export names.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &text) {
        QString kept;
        for (QChar c : text) {
            if (!isForbiddenInName(c))
                kept += c;
        }
        if (kept != text) {
            // setText moves the cursor to the end, so it is put back, less the characters dropped.
            // Typing ":" after "ab" in "abc" gives "ab:c" with the cursor at 3; with one character
            // removed it returns to 2.
            const int cursor = m_name->cursorPosition() - int(text.size() - kept.size());
            m_name->setText(kept);
            m_name->setCursorPosition(qMax(0, cursor));
            // A character that does not appear is explained where the user looks, without a
            // box that would stop the typing.
            QToolTip::showText(m_name->mapToGlobal(QPoint(0, m_name->height())),
                               LoadResString(1817), m_name);
        }
    });
    connect(m_comPort, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Setting the text fires this signal again, but the trimmed text equals itself, so the
        // second call changes nothing and the chain ends.
        const QString trimmed = text.trimmed();
        if (trimmed != text)
            m_comPort->setText(trimmed);
    });
}

void frmSetMC::LoadRes()
{
    setWindowTitle(LoadResString(450));
    m_nameLabel->setText(LoadResString(451));
    m_typeLabel->setText(LoadResString(452));
    m_frame->setTitle(LoadResString(453));
    m_netLabel->setText(LoadResString(454));
    m_nodeLabel->setText(LoadResString(455));
    m_unitLabel->setText(LoadResString(456));
    m_responseLabel->setText(LoadResString(457));
    m_comPortLabel->setText(LoadResString(1960));
    // The edits stand beside these labels; a longer text wraps into the room below.
    for (QLabel *l : {m_netLabel, m_nodeLabel, m_unitLabel, m_responseLabel, m_comPortLabel})
        TwipsLayout::wrapToFit(l);
    // Taken after the wrapping above, which may have made the caption taller; sized earlier, the
    // overlay would miss the added lines.
    m_responseOverlay->setFixedSize(m_responseLabel->width() + Twips::toPixels(100),
                                    m_responseLabel->height());
    m_link->setText(LoadResString(458));
    m_resp->setText(LoadResString(459));
    m_time->setText(LoadResString(460));
    m_retries->setText(LoadResString(461));
    // The unit's answer, its time and the retries show after Device Information, with nothing
    // to their right: a caption longer than its twips widens them.
    for (QLabel *l : {m_resp, m_time, m_retries})
        TwipsLayout::widenToFit(l);
    m_ok->setText(LoadResString(1));
    m_cancel->setText(LoadResString(2));
    m_help->setText(LoadResString(3));
}

// Takes the PLC's type, which decides the models on offer. It has to come before the first show,
// since the list is filled there. The chosen type starts out the same and is replaced once a model
// is selected.
void frmSetMC::SetType(const QString &PCType)
{
    m_plcType = PCType;
    m_chosenType = PCType;
}

QString frmSetMC::COMport() const
{
    return m_comPort->text().trimmed();
}

void frmSetMC::setCOMport(const QString &port)
{
    m_comPort->setText(port);
}

void frmSetMC::showEvent(QShowEvent *event)
{
    // Loading happens once per dialog. A further show event, such as after minimising, must not
    // take a new snapshot or overwrite what the user has typed.
    if (!m_loaded)
        load();
    QDialog::showEvent(event);
}

void frmSetMC::load()
{
    m_loaded = true;
    // The unit and PLC current at this moment are kept, and the later steps work on these two
    // whatever becomes current meanwhile.
    m_mc = obCurrentMC();
    m_plc = obCurrentPLC();
    MCClass &unit = *m_mc;
    // Must come before the model list is filled: preselecting a model can already rename the unit,
    // and Cancel would then restore the new name.
    m_snapshot = UnitSnapshot{unit.modelState(),  unit.MCTitle, unit.MCNodeName,
                              unit.MCUnitNumber,  unit.COMport, unit.ResponseTime,
                              m_links.lblMCName()};

    LoadRes();
    Trnx::values().fModalDialogShown = true;
    m_links.SetOnlineWindowOpen(true);
    for (QLabel *l : {m_resp, m_time, m_retries, m_resp2, m_retries2})
        l->hide();
    m_oldComPort = unit.COMport;
    m_oldResponseTime = unit.ResponseTime;
    // While this is set, leaving a box checks nothing, and selecting a model neither swaps the
    // response times nor marks the unit number for another check.
    m_loading = true;
    fillModelList();
    m_unitNumber->setEnabled(true);
    ShowSettings();
    m_models->setEnabled(m_typesEnabled && m_models->count() > 0);
    m_links.fAccessHeld() = false;
    m_loading = false;
    m_name->setEnabled(!(unit.bHalvon && m_links.fSuiteLinked()));
}

// Offers the models whose first two letters match the PLC's type, and on an LQ PLC the T3 models
// as well. So an LQ5 PLC lists both "LQ5W-MV281" and "T310K-MV281", but a T3 PLC lists no LQ
// model. With no match, the list and the link button are disabled.
void frmSetMC::fillModelList()
{
    MCClass &unit = *m_mc;
    m_models->clear();
    int selected = -1;
    for (const QString &model : unit.MotionControllers) {
        const bool sameSeries = model.left(2).compare(m_plcType.left(2), Qt::CaseInsensitive) == 0;
        if (!sameSeries && !(startsWith(m_plcType, "LQ") && startsWith(model, "T3")))
            continue;
        m_models->addItem(model);
        if (same(model, unit.name()))
            selected = m_models->count() - 1;
    }
    if (m_models->count() == 0) {
        m_models->setEnabled(false);
        m_link->setEnabled(false);
        return;
    }
    // A unit whose model is not on offer gets the first one in the list. The call below applies it
    // to the unit at once, and Cancel brings the old model back from the snapshot.
    if (selected < 0)
        selected = 0;
    m_models->setCurrentIndex(selected);
    m_chosenType = m_models->itemText(selected);
    modelSelected(selected);
}

// Fills the boxes from the unit, the link record and the PLC's device string, then notes what they
// show. The checks and Cancel fall back on those noted texts, so they are taken last.
void frmSetMC::ShowSettings()
{
    MCClass &unit = *m_mc;
    CommsClass &comms = m_links.CommsClass();
    showStoredText(m_name, unit.MCTitle.mid(4), NameLength);
    m_net->setText(comms.NetworkId);
    m_node->setText(comms.Node);

    // A T3 unit is addressed as unit 0 in the link record, so its number comes from the unit
    // itself: "McUn07" shows as "07". Other units show the record's number.
    if (unit.MCUnitNumber.isEmpty())
        m_unitNumber->setText(QStringLiteral("00"));
    else if (startsWith(unit.name(), "T3"))
        m_unitNumber->setText(twoDigits(leadingNumber(unit.MCUnitNumber.mid(4))));
    else
        m_unitNumber->setText(comms.Unit);

    // The PLC's reply time-out, from its device string.
    double &plcResponse = m_links.nResponseTime();
    const QString device = m_links.PLCCorvane(m_plc->PLCid, 3);
    // The entry is in milliseconds: "TMO:2500;" has its end at 8, so the four digits after the tag
    // are read and give 2.5 seconds. The result goes directly into the link's time-out, because
    // plcResponse is a reference.
    if (const auto tmo = findReplyTimeout(device)) {
        if (tmo->end >= 0)
            plcResponse
                    = leadingNumber(device.mid(tmo->start + 4, tmo->end - tmo->start - 4)) / 1000.0;
        else if (plcResponse == 0)
            plcResponse = 2;
    }
    // Copied now because plcResponse refers to the live time-out and is overwritten below with the
    // time shown.
    const double plcSeconds = plcResponse;

    const double unitSeconds = m_links.fUnitNodeSelected() ? unit.ResponseTime : 10;
    const ResponseChoice choice = responseChoice(m_plc->PLCname);
    const double shown = choice.showUnitTime ? unitSeconds : plcSeconds;
    // The time not shown is kept ready: modelSelected swaps it into the box when the user moves to
    // a model of another kind.
    switch (choice.other) {
    case OtherResponse::AsShown:
        m_otherResponse = responseText(shown);
        break;
    case OtherResponse::Plc:
        m_otherResponse = responseText(plcSeconds);
        break;
    case OtherResponse::Ten:
        m_otherResponse = QStringLiteral("10");
        break;
    }
    plcResponse = shown;
    m_response->setText(responseText(shown));
    m_unitNumber->setEnabled(true);

    m_oldName = m_name->text();
    m_oldType = unit.name();
    m_oldUnit = m_unitNumber->text();
    m_oldResponse = m_response->text();
    m_comPort->setText(unit.COMport);
}

// Decides whether the box shows the unit's own time or the PLC's, and which time waits for a swap.
// The first row that fits wins; without one, the PLC's time is both shown and held.
frmSetMC::ResponseChoice frmSetMC::responseChoice(const QString &plcName) const
{
    // The serial model on a T310 or LQ5 PLC and an LQ5 unit on an LQ5 PLC keep their own
    // response time; any other unit shows the PLC's reply time-out.
    enum class Chosen { Serial, Lq5Unit };
    struct Row
    {
        const char *plcHas;
        Chosen chosen;
        bool onlyForASelectedUnit;
        ResponseChoice choice;
    };
    // With a selected unit's time at 5 and the PLC's at 2, the serial model on an LQ5 PLC shows 5
    // and holds 2. An LQ5 unit on the same PLC shows 2 and holds 10.
    static const Row rows[] = {
            {"T310", Chosen::Serial, false, {true, OtherResponse::AsShown}},
            {"LQ5", Chosen::Serial, false, {true, OtherResponse::Plc}},
            {"LQ5", Chosen::Lq5Unit, true, {false, OtherResponse::Ten}},
    };
    const bool serial = same(m_chosenType, kSerialModel);
    const bool lq5Unit = same(m_chosenType, QStringLiteral("LQ5W-MV281"))
                         || same(m_chosenType, QStringLiteral("LQ5W-MV481"));
    for (const Row &row : rows) {
        const bool chosen = row.chosen == Chosen::Serial ? serial : lq5Unit;
        if (contains(plcName, row.plcHas) && chosen
            && (!row.onlyForASelectedUnit || m_links.fUnitNodeSelected()))
            return row.choice;
    }
    return {false, OtherResponse::AsShown};
}

// Applies the choice to the unit immediately, before OK, so that the number check can use the
// unit's new model. Cancel undoes it from the snapshot.
void frmSetMC::modelSelected(int index)
{
    if (index < 0)
        return;
    MCClass &unit = *m_mc;
    const QString entry = m_models->itemText(index);
    // Only a change in the first four characters swaps the times. With 5 shown and 2 held, going
    // from "T310K-MV281" to "LQ5W-MV281" shows 2 and holds 5, and going back restores 5. Between
    // two LQ5W models the box stays as it is.
    if (!m_loading && entry.left(4).compare(m_chosenType.left(4), Qt::CaseInsensitive) != 0) {
        const QString shown = m_response->text();
        m_response->setText(m_otherResponse);
        m_otherResponse = shown;
    }
    // A number accepted for one model may not suit another: the models take different spans
    // of unit numbers and allow different highest numbers, so OK checks it again.
    if (!m_loading && !same(entry, m_chosenType))
        m_unitValid = false;
    m_chosenType = entry;
    unit.FlashMemory = contains(m_plcType, "T3") || contains(m_plcType, "LQ");
    // The main window's label follows only when the unit took the new name.
    if (!same(entry, unit.name()) && unit.setName(entry))
        m_links.setLblMCName(entry);
    m_unitNumber->setEnabled(true);
    m_comPort->setEnabled(same(m_chosenType, kSerialModel));
}

// A blank name falls back to the one shown at opening. The name also goes into the link record,
// from which StoreSettings later builds the unit's title.
void frmSetMC::nameLeft()
{
    if (m_name->text().trimmed().isEmpty())
        m_name->setText(m_oldName);
    m_links.CommsClass().MCName = m_name->text();
}

// Gives the highest number the unit may have, from its own model for an LQ unit and otherwise from
// the PLC's. An LQ unit gets 91 for an MV481 and 93 for the rest; a T3 unit gets 8 on a "T310K-"
// PLC. `nineRefused` is always written, so it must not be null.
int frmSetMC::highestUnitNumber(bool *nineRefused) const
{
    const QString model = m_mc->name();
    const QString plcName = m_plc->PLCname;
    *nineRefused = false;
    if (startsWith(model, "LQ"))
        return contains(model, "MV481") ? 91 : 93;
    // Skips the four-character tag in front of the PLC's name.
    const QString plcModel = plcName.mid(4);
    if (contains(plcModel, "T310K-") || contains(plcModel, "T310KS"))
        return 8;
    if (contains(plcModel, "T310KX") || contains(plcModel, "T310KC") || contains(plcModel, "T310KE")
        || contains(plcModel, "T310KG") || contains(plcName.mid(2), "LQ5")) {
        *nineRefused = true;
        return 14;
    }
    return 15;
}

void frmSetMC::showRangeMessage(int highest)
{
    msgBox(m_mc->name() + QLatin1Char(' ') + LoadResString(1758) + twoDigits(highest),
           MsgButtons::Ok, MsgIcon::Exclamation);
}

// Checks the number in the box, replaces one it cannot use and records the outcome in m_unitValid.
// A replaced number still counts as refused: OK then stays in the dialog until a check passes on
// what the box holds.
void frmSetMC::unitNumberCheck()
{
    MCClass &unit = *m_mc;
    bool nineRefused = false;
    const int highest = highestUnitNumber(&nineRefused);
    bool shown = false;
    bool refused = false;
    // One entry can fail several checks in a row; the user sees the first message only, yet any
    // failure refuses the number.
    auto refuse = [&](const std::function<void()> &message) {
        if (!shown)
            message();
        shown = true;
        refused = true;
    };

    // Text that is no number gives way to the number shown at opening, and the remaining checks go
    // on with that one.
    if (!localeValue(m_unitNumber->text())) {
        m_unitNumber->setText(m_oldUnit);
        refuse([&] { showRangeMessage(highest); });
    }
    m_unitNumber->setText(twoDigits(leadingNumber(m_unitNumber->text())));
    if (!fCheckUniqueMCUnitNumber(m_unitNumber->text(), unit.MCid, *m_plc))
        refuse([] { msgBox(LoadResString(1910), MsgButtons::Ok, MsgIcon::Exclamation); });
    const int number = int(std::lround(leadingNumber(m_unitNumber->text())));
    // Past the limit the box drops to "00": with a highest number of 15, 16 is refused and 15 goes
    // on to the checks below.
    if (number < 0 || number > highest) {
        m_unitNumber->setText(QStringLiteral("00"));
        refuse([&] { showRangeMessage(highest); });
    } else {
        if (number == 9 && nineRefused) {
            m_unitNumber->setText(QStringLiteral("00"));
            refuse([] { msgBox(LoadResString(1926), MsgButtons::Ok, MsgIcon::Exclamation); });
        }
        const QString plcModel = m_plc->PLCname.mid(4);
        // Skipped once a message has been shown, since the number is refused by then anyway.
        if ((startsWith(plcModel, "LQ5") || startsWith(plcModel, "T3")) && !shown
            && !bUnitNumbersFree(*m_plc, unit, number, highest + 1)) {
            m_unitNumber->setText(QStringLiteral("00"));
            refuse([] { msgBox(LoadResString(1926), MsgButtons::Ok, MsgIcon::Exclamation); });
            // On OK the entered number is already in the unit when this check runs, so the number
            // from opening is written back over it.
            unit.MCUnitNumber = QStringLiteral("McUn") + twoDigits(leadingNumber(m_oldUnit));
        }
    }
    m_unitValid = !refused;
    m_unitNumber->setText(twoDigits(leadingNumber(m_unitNumber->text())));
    linkUnitToNumberBox();
}

void frmSetMC::linkUnitToNumberBox()
{
    // A T310 unit is reached as unit 0 of its PLC whatever its number in the rack. The link
    // record, not only the destination word, names the unit: an LQ unit's commands, and the
    // access request on a link that asks the PLC first, are addressed from the record.
    CommsClass &comms = m_links.CommsClass();
    // Number 5 on an LQ unit gives "05" in the record and 5 as destination; on a T3 unit both are
    // 0.
    comms.Unit = startsWith(m_mc->name(), "T3") ? QStringLiteral("0")
                                                : twoDigits(leadingNumber(m_unitNumber->text()));
    m_links.setNCurrentUnit(qint16(std::lround(leadingNumber(comms.Unit))));
}

// The link record and the communications layer each hold the response time. Setting both here
// keeps them equal.
void frmSetMC::setLinkResponseTime(double seconds)
{
    m_links.CommsClass().RespTime = seconds;
    m_links.nResponseTime() = seconds;
}

// Text that is no number in the user's locale counts as the time-out now in force.
double frmSetMC::responseSeconds(const QString &text) const
{
    return localeValue(text).value_or(m_links.nResponseTime());
}

// Brings the time between 2 and 600 seconds and passes it to the link: 1 becomes 2, 45 stays and
// 999 becomes 600. Text that cannot be read as a number becomes 600.
void frmSetMC::responseCheck()
{
    QString text = QStringLiteral("600");
    if (const std::optional<double> value = localeValue(m_response->text())) {
        double seconds = *value < 2 ? 2 : std::fabs(*value);
        if (seconds >= 601)
            seconds = 600;
        text = responseText(seconds);
    }
    m_response->setText(text);
    setLinkResponseTime(responseSeconds(text));
}

// A failed check keeps the dialog open; a name already written to the unit by then is undone if
// the user cancels. The model is applied first because the later steps choose by the unit's model
// what to store and where.
void frmSetMC::okClicked()
{
    if (!acceptName() || !acceptUnitNumber())
        return;
    m_links.fProjectChanged() = true;
    if (!same(m_chosenType, m_oldType))
        applyModelChange();
    applyResponseTime();
    StoreSettings();
    accept();
}

// Gives an empty name the default "MC", then refuses a name that is already taken and puts the
// user back in the box. An accepted name goes to the link record as well as the unit, because
// StoreSettings rebuilds the title from the record.
bool frmSetMC::acceptName()
{
    MCClass &unit = *m_mc;
    if (m_name->text().isEmpty())
        m_name->setText(QStringLiteral("MC"));
    const QString name = m_name->text();
    if (!fCheckUniqueMCName(m_links.colPLCs(), name, unit.MCid, *m_plc)) {
        msgBox(LoadResString(1909), MsgButtons::Ok, MsgIcon::Exclamation);
        m_name->setFocus();
        m_name->selectAll();
        return false;
    }
    m_links.CommsClass().MCName = name;
    unit.MCTitle = QStringLiteral("McTi") + name;
    unit.MCNodeName = name;
    return true;
}

bool frmSetMC::acceptUnitNumber()
{
    MCClass &unit = *m_mc;
    if (!fCheckUniqueMCUnitNumber(m_unitNumber->text(), unit.MCid, *m_plc)) {
        msgBox(LoadResString(1910), MsgButtons::Ok, MsgIcon::Exclamation);
        m_unitNumber->setEnabled(true);
        m_unitNumber->setFocus();
        m_unitNumber->selectAll();
        return false;
    }
    linkUnitToNumberBox();
    unit.MCUnitNumber = QStringLiteral("McUn") + m_unitNumber->text();
    // A number marked valid is not checked again; choosing another model clears that mark. The
    // check may change the box, and then the user has to see the new number and confirm it.
    if (!m_unitValid)
        unitNumberCheck();
    if (!m_unitValid) {
        m_unitNumber->setFocus();
        m_unitNumber->selectAll();
        return false;
    }
    return true;
}

void frmSetMC::applyModelChange()
{
    MCClass &unit = *m_mc;
    if (!same(unit.name(), m_chosenType))
        unit.setName(m_chosenType);
    // Built from the name the unit holds and not from the chosen one, so the stored text agrees
    // with the unit.
    unit.MCName = QStringLiteral("McNa") + unit.name();
    m_links.setLblMCName(m_chosenType);
    enableErrorLogTools(contains(m_chosenType, "LQ5"));
}

void frmSetMC::enableErrorLogTools(bool enabled)
{
    // Only LQ5 units keep an error log.
    MenuBarModel *bar = shell().menuBar();
    if (!bar)
        return;
    // Menu and toolbar are switched independently: a tool missing from one does not stop the
    // other.
    if (MenuTool *tool
        = bar->tool(QStringLiteral("OnLineMenu"), QStringLiteral("MenuOnLineErrorLog")))
        tool->setEnabled(enabled);
    if (MenuTool *tool
        = bar->tool(QStringLiteral("ToolBar"), QStringLiteral("MenuOnLineDododArida")))
        tool->setEnabled(enabled);
}

// Carries the time in the box to the unit, the link and, for a unit that is not the serial model,
// the PLC's row in the communications table.
void frmSetMC::applyResponseTime()
{
    MCClass &unit = *m_mc;
    const double seconds = responseSeconds(m_response->text());
    unit.MCResp = QStringLiteral("Resp") + m_response->text();
    setLinkResponseTime(seconds);
    // The unit keeps whole seconds: 2.5 is stored as 3, while the link goes on with 2.5.
    unit.ResponseTime = int(std::lround(seconds));
    // The serial model keeps its own port; a networked unit's time lives in its PLC's entry.
    if (same(unit.name(), kSerialModel)) {
        unit.COMport = COMport();
    } else {
        const QString device = m_links.PLCCorvane(m_plc->PLCid, 3);
        // The device string counts in milliseconds, so 2.5 seconds is written as "TMO:2500". A
        // string with no place for the entry stays unchanged in the table.
        if (auto updated = withReplyTimeout(device, std::llround(seconds * 1000)))
            m_links.UpdateCorvaneArray(3, m_plc->PLCid, *updated);
    }
    // Read from the table after the update above, so the entry carries the new time-out.
    m_links.setCurrentPlcEntry({m_links.PLCCorvane(m_plc->PLCid, 1),
                                m_links.PLCCorvane(m_plc->PLCid, 4),
                                m_links.PLCCorvane(m_plc->PLCid, 3)});
    if (!same(m_chosenType, kSerialModel))
        m_links.CorvaneChangePLC(m_links.PLCCorvane(m_plc->PLCid, 4));
}

// Writes the unit's tagged fields from the link record, which the OK steps have brought up to
// date; it relies on their having run before.
void frmSetMC::StoreSettings()
{
    MCClass &unit = *m_mc;
    const CommsClass &comms = m_links.CommsClass();
    unit.MCName = QStringLiteral("McNa") + unit.name();
    unit.MCNe = QStringLiteral("McNe") + comms.NetworkId;
    unit.MCno = QStringLiteral("McNo") + comms.Node;
    // The record says "0" for a T3 unit, so its rack number has to come from the box.
    const QString number = startsWith(unit.name(), "T3") ? m_unitNumber->text() : comms.Unit;
    unit.MCUnitNumber = QStringLiteral("McUn") + twoDigits(leadingNumber(number));
    unit.MCTitle = QStringLiteral("McTi") + comms.MCName;
    // Written with "." whatever the user's locale: the project file is read back with ".".
    unit.MCResp = QStringLiteral("Resp") + QString::number(m_links.nResponseTime(), 'g', 10);
    unit.COMport = COMport();
    // The communications layer reads the current unit's response time and port from the core.
    unit.copyToProgramValues();
}

// Rebuilds the current PLC's entry from the table and hands it to the middleware. With
// `fSetTimeout` the entry carries the time in the box, but the table keeps its own; without it the
// stored entry is handed over as it stands.
void frmSetMC::RefreshPLCEntry(bool fSetTimeout)
{
    const int plc = m_plc->PLCid;
    CurrentPlcEntry entry;
    entry.name = m_links.PLCCorvane(plc, 1);
    entry.device = m_links.PLCCorvane(plc, 3);
    if (fSetTimeout) {
        const double seconds = responseSeconds(m_response->text());
        if (auto updated = withReplyTimeout(entry.device, std::llround(seconds * 1000)))
            entry.device = *updated;
    }
    entry.key = m_links.PLCCorvane(plc, 4);
    m_links.setCurrentPlcEntry(entry);
    m_links.CorvaneChangePLC(entry.key);
}

void frmSetMC::reject()
{
    // The close box, Esc and Cancel all leave without accepting anything.
    if (m_reading)
        return;
    // Set before the old values go back, so that a box losing the focus from here on does not run
    // its check and write to the link again.
    m_closing = true;
    cancelSteps();
    QDialog::reject();
}

void frmSetMC::cancelSteps()
{
    // A dialog that was never shown has no unit and nothing to undo.
    if (!m_mc)
        return;
    MCClass &unit = *m_mc;
    CommsClass &comms = m_links.CommsClass();
    comms.MCName.clear();
    unit.COMport = m_oldComPort;
    unit.ResponseTime = m_oldResponseTime;
    // Hands the middleware the entry as the table holds it, without the time in the box.
    RefreshPLCEntry(false);
    comms.Unit = m_oldUnit;
    m_links.setNCurrentUnit(qint16(std::lround(leadingNumber(m_oldUnit))));
    setLinkResponseTime(responseSeconds(m_oldResponse));
    restoreUnit();
}

// Puts back every field the snapshot holds, along with the main window's label. The copy to the
// program values comes last, so the core receives the restored values and not the edited ones.
void frmSetMC::restoreUnit()
{
    MCClass &unit = *m_mc;
    unit.restoreModelState(m_snapshot.model);
    unit.MCTitle = m_snapshot.MCTitle;
    unit.MCNodeName = m_snapshot.MCNodeName;
    unit.MCUnitNumber = m_snapshot.MCUnitNumber;
    unit.COMport = m_snapshot.COMport;
    unit.ResponseTime = m_snapshot.ResponseTime;
    m_links.setLblMCName(m_snapshot.label);
    unit.copyToProgramValues();
}

// OK comes here directly and Cancel by way of reject(), so the release steps stand here and serve
// both. A close is ignored while a read is running.
void frmSetMC::done(int result)
{
    if (m_reading)
        return;
    m_closing = true;
    if (m_mc)
        closingSteps();
    QDialog::done(result);
}

void frmSetMC::closingSteps()
{
    MCClass &unit = *m_mc;
    shell().SetlblColor(0);
    m_xClicked = false;
    if (!fCheckUniqueMCName(m_links.colPLCs(), m_name->text(), unit.MCid, *m_plc)) {
        m_xClicked = true;
        // On Cancel the unit has its old title again by now, so the box and the node name go back
        // to that.
        showStoredText(m_name, unit.MCTitle.mid(4), NameLength);
        unit.MCNodeName = unit.MCTitle.mid(4);
    }
    if (!fCheckUniqueMCUnitNumber(m_unitNumber->text(), unit.MCid, *m_plc) || !m_unitValid)
        m_xClicked = true;
    // The guard and the modal flag are released before the waiting events run, so their handlers
    // find the dialog already gone.
    m_links.SetOnlineWindowOpen(false);
    Trnx::values().fModalDialogShown = false;
    shell().processEvents();
}

bool frmSetMC::eventFilter(QObject *watched, QEvent *event)
{
    // A box losing the focus because the window goes checks nothing: what it held is gone.
    // Nor does one that loses it to Cancel, or while a device information read disables the
    // boxes.
    if (event->type() == QEvent::FocusOut && !m_loading && !m_closing && !m_reading
        && !focusGoesToCancel(m_cancel)) {
        // The event still goes on to the base class afterwards: the check acts on the box but does
        // not hold the focus there.
        if (watched == m_name)
            nameLeft();
        else if (watched == m_unitNumber && m_unitNumber->isEnabled())
            unitNumberCheck();
        else if (watched == m_response)
            responseCheck();
    }
    if (event->type() == QEvent::MouseButtonPress
        && (watched == m_responseLabel || watched == m_responseOverlay)) {
        msgBox(LoadResString(463) + QLatin1String("\r\n") + LoadResString(464), MsgButtons::Ok,
               MsgIcon::Information);
        // The click is used up here and does not reach the label.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Writes the number as the user's locale does, the form localeValue reads: 2.5 is "2,5" where the
// comma is the decimal sign.
QString frmSetMC::responseText(double seconds) const
{
    return QLocale().toString(seconds, 'g', 10);
}

// Gives nothing for blank or unreadable text, so callers can tell that from a real 0.
std::optional<double> frmSetMC::localeValue(const QString &text) const
{
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    if (ok)
        return value;
    return std::nullopt;
}

} // namespace velumo
