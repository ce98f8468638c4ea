// The position memory of the current unit: the download in 16 blocks of value codes behind a
// 64-byte title area, and the upload of the same blocks.
#include "positions/clsPosData.h"

#include "positions/PositionEditors.h"
#include "positions/PositionGrid.h"
#include "positions/PositionImage.h"

#include "comms/AccessRight.h"
#include "comms/CommandWrappers.h"
#include "comms/CorvaneInterface.h"
#include "core/DocumentHost.h"
#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "core/TextHelpers.h"
#include "platform/NumberRules.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"

#include <cmath>

namespace velumo {

namespace {

using CorvaneInterface::data;

constexpr int BlockHeader = 6;
constexpr int PumpIntervalMs = 50;
// A slot is four bytes, so a block holds 512. The 16 title slots and 2000 positions make 2016
// slots: 15 full blocks and a last one of 96.
constexpr int SlotsPerBlock = 128;
constexpr int TitleSlots = 16;
constexpr int TitleBytes = 62;
constexpr int Blocks = PositionImage::Blocks;

bool lqSeries()
{
    return Trnx::values().currentUnitModel.left(2) == u"LQ";
}

// A command counts as done only if the call was accepted and the end code in the shared interface
// data is 0000.
bool acknowledged(bool accepted)
{
    return accepted && data().EndCode == u"0000";
}

// Raises the block address of a header text by one block (two in its high byte).
void nextAddress(QString &header, int at)
{
    // The two characters at this place are a hexadecimal byte: 0E becomes 10. Padding to two
    // digits keeps the header's length and the places of its other fields.
    const int value = header.mid(at, 2).toInt(nullptr, 16) + 2;
    header.replace(at, 2, QString::number(value, 16).toUpper().rightJustified(2, u'0'));
}

} // namespace

bool clsPosData::cancelRequested() const
{
    return m_cancel || Trnx::values().fOnlineWindowOpen;
}

// Steps count in 32nds of the bar, two for each of the 16 blocks, so step 8 is a quarter of
// m_progressLen. From 100 on, a step means finished and sets the full length less 45.
void clsPosData::ShowProgress(int step) const
{
    if (!m_progress)
        return;
    if (step < 100)
        m_progress->setWidth(int(std::nearbyint(m_progressLen / 32.0 * step)));
    else
        m_progress->setWidth(m_progressLen - 45);
}

// Around every block the window events always run; between the values of a block at most
// every 50 ms, so that 2000 values do not cost 2000 passes of the event loop.
void clsPosData::pumpEvents(bool evenWhilePolling) const
{
    // Without the flag, nothing runs during script polling or within 50 ms of the last pass. A
    // forced pass restarts the timer too, so it also delays the next unforced one.
    if (!evenWhilePolling) {
        if (Trnx::values().fScriptPolling
            || (m_pumpTimer.isValid() && m_pumpTimer.elapsed() < PumpIntervalMs))
            return;
    }
    shell().processEvents();
    m_pumpTimer.start();
}

// Sends the title and all positions from m_values block by block, gathering slots in the shared
// command buffer. It returns true only if each block was acknowledged and no cancel was requested.
bool clsPosData::Dload()
{
    const bool lq = lqSeries();
    const QString routine = QStringLiteral("clsPosData Dload ");
    // Every value is checked before anything is sent: a text outside the position value form
    // would reach the unit as another position.
    std::array<quint32, Positions> codes;
    for (int i = 0; i < Positions; ++i) {
        const std::optional<quint32> code = PositionValue::code(m_values.view(i));
        if (!code) {
            Trnx::LogEvent(routine
                           + QStringLiteral("position %1 value \"%2\" refused")
                                     .arg(i)
                                     .arg(m_values.text(i)));
            return false;
        }
        codes[i] = *code;
    }
    const BusyCursor busy;
    auto &buffer = data().CommandBuffer;
    // Clears the block's data area so that the bytes after a short title go out as zeros instead
    // of remains of an earlier command.
    for (int k = 0; k < 4 * SlotsPerBlock; ++k)
        buffer.Data(BlockHeader + k) = 0;
    const QByteArray title = ansiBytes(Trnx::TruncateToBytes(sTitle, TitleBytes));
    // For LQ units the title starts two bytes later; the limit of 62 bytes makes it still end
    // within the 64-byte title area.
    const int titleAt = BlockHeader + (lq ? 2 : 0);
    for (int k = 0; k < title.size(); ++k)
        buffer.Data(titleAt + k) = quint8(title[k]);
    // The abort's data leave 00 01 before the title: they go out as image bytes 0 and 1.
    if (lq)
        CorvaneInterface::CrvAbort();

    QString header = lq ? QStringLiteral("100000000200") : QStringLiteral("C00000000080");
    // The first block starts behind the title, which leaves room for 112 positions; later blocks
    // start at slot 0 and take 128.
    int slot = TitleSlots;
    int sent = 0;
    for (int i = 0; i < Positions; ++i) {
        // The code goes out high byte first: 0x12345678 is stored as 12, 34, 56, 78.
        for (int b = 0; b < 4; ++b)
            buffer.Data(BlockHeader + 4 * slot + b) = quint8(codes[i] >> (24 - 8 * b));
        ++slot;
        if (slot == SlotsPerBlock / 2)
            ShowProgress(2 * sent + 1);
        pumpEvents(false);
        if (cancelRequested()) {
            if (lq)
                CorvaneInterface::CrvAbort();
            return false;
        }
        // Keeps gathering until the block is full or the last position is in, so the shorter last
        // block is sent as well.
        if (slot < SlotsPerBlock && i < Positions - 1)
            continue;
        const int count = BlockHeader + 4 * slot;
        buffer.setCount(quint16(count));
        buffer.setLength(quint16(count + 14));
        // The last block has 96 slots, which is hexadecimal 60, or 384 bytes, hexadecimal 180. The
        // characters kept on the left include the block address that nextAddress has advanced.
        if (i == Positions - 1)
            header = lq ? header.left(8) + QStringLiteral("8180")
                        : header.left(10) + QStringLiteral("60");
        const bool ok = acknowledged(lq ? CorvaneInterface::Crv0202a(header)
                                        : CorvaneInterface::Crv0102(header));
        pumpEvents(true);
        ++sent;
        ShowProgress(2 * sent);
        // Tested before the result, so a cancel during a failed command ends as a cancel, without
        // a log entry.
        if (cancelRequested()) {
            if (lq)
                CorvaneInterface::CrvAbort();
            return false;
        }
        if (!ok) {
            Trnx::LogEvent(
                    routine
                    + (lq ? QStringLiteral("Crv0202a fail") : QStringLiteral("Crv0102 fail")));
            return false;
        }
        slot = 0;
        nextAddress(header, lq ? 4 : 2);
    }
    ShowProgress(100);
    if (cancelRequested()) {
        if (lq)
            CorvaneInterface::CrvAbort();
        return false;
    }
    return true;
}

// Reads the blocks in order and hands each value to store with positions counting up from 0.
// Earlier blocks have already been stored when a later one fails or is cancelled, so a caller
// needing all or nothing must collect them first, as ULoad does.
bool clsPosData::uploadBlocks(const QString &routine,
                              const std::function<void(int position, const QString &value)> &store)
{
    const bool lq = lqSeries();
    const auto cancelled = [&] {
        if (lq)
            CorvaneInterface::CrvAbort();
        return false;
    };
    bool ok = true;
    if (lq)
        ok = acknowledged(CorvaneInterface::CrvAbort());
    pumpEvents(true);
    if (m_cancel)
        return false;
    // A reply must hold the whole block: a short one would decode stale bytes as positions.
    std::optional<PositionImage::Block> block;
    const auto readBlock = [&](int k) {
        const bool last = k == Blocks - 1;
        // The address advances by two per block, as in the download: block 15 is read at 30.
        const quint8 address = quint8(2 * k);
        const bool accepted = lq ? CorvaneInterface::Crv0201a(QStringLiteral("10"), address, 0,
                                                              last ? QStringLiteral("0180")
                                                                   : QStringLiteral("0200"))
                                 : CorvaneInterface::Crv0101(QStringLiteral("C0"), address, 0,
                                                             last ? QStringLiteral("0060")
                                                                  : QStringLiteral("0080"));
        // Emptied before each decode, so a failed read cannot pass off the previous block's values
        // as its own.
        block.reset();
        if (acknowledged(accepted))
            block = PositionImage::decodeBlock(data().ReplyText, k, lq);
        return block.has_value();
    };
    int position = 0;
    const auto storeBlock = [&] {
        for (const QString &value : std::as_const(block->values))
            store(position++, value);
    };
    if (ok)
        ok = readBlock(0);
    pumpEvents(true);
    int step = 1;
    ShowProgress(step);
    if (m_cancel)
        return cancelled();
    if (!ok) {
        Trnx::LogEvent(routine
                       + (lq ? QStringLiteral("Crv0201a fail") : QStringLiteral("Crv0101 fail")));
        return false;
    }
    sTitle = block->title.isEmpty() ? documentHost().sNextName(LoadResString(1719)) : block->title;
    storeBlock();
    // Step 1 belongs to the first block; each further one adds a step before and after its read,
    // so the loop ends at step 31.
    for (int k = 1; k < Blocks; ++k) {
        pumpEvents(true);
        ShowProgress(++step);
        if (m_cancel)
            return cancelled();
        ok = readBlock(k);
        pumpEvents(true);
        ShowProgress(++step);
        if (m_cancel)
            return cancelled();
        if (!ok) {
            Trnx::LogEvent(
                    routine
                    + (lq ? QStringLiteral("Crv0201a/2 fail") : QStringLiteral("Crv0101/2 fail")));
            return false;
        }
        storeBlock();
    }
    return true;
}

// Writes into m_values while the upload runs, so a failure leaves the positions of earlier blocks
// changed, with neither m_dirty nor the finished progress set here.
bool clsPosData::ULoadToMemory()
{
    if (!uploadBlocks(
                QStringLiteral("clsPosData ULoadToMemory "),
                [this](int position, const QString &value) { m_values.set(position, value); }))
        return false;
    m_dirty = true;
    ShowProgress(100);
    return true;
}

bool clsPosData::ULoad()
{
    // The values wait here until the upload is complete, so a failed or cancelled one opens no
    // editor.
    std::array<QString, Positions> uploaded;
    if (!uploadBlocks(
                QStringLiteral("clsPosData Uload "),
                [&uploaded](int position, const QString &value) { uploaded[position] = value; }))
        return false;
    PositionEditors *editors = positionEditors();
    if (!editors || !editors->createEditor(*this))
        return false;
    // The window shows the numbers; the value texts follow when the grid is taken in.
    for (int row = 1; row <= Positions; ++row) {
        // Going through a number normalises the text shown. The label column is cleared because
        // the upload delivers only values.
        m_grid->setCellText(row, 1, NumberRules::CStr(uploaded[row - 1].toDouble()));
        m_grid->setCellText(row, 2, QString());
    }
    m_dirty = true;
    editors->showEditor(*this, QString());
    return true;
}

} // namespace velumo
