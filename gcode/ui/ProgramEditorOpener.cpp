#include "gcode/ui/ProgramEditorOpener.h"

#include "core/ProgramValues.h"
#include "gcode/ProgramDocumentHolder.h"
#include "gcode/ProgramEditors.h"
#include "gcode/ProgramHost.h"
#include "gcode/clsGCodeProgram.h"
#include "gcode/ui/frmGCodeProgram.h"
#include "gcode/ui/frmProgProps.h"
#include "model/UnitDocuments.h"
#include "platform/Seams.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace velumo {

namespace {

ProgramEditorContext &context()
{
    static ProgramEditorContext shared;
    return shared;
}

// What the main window tells the editors of the open project, filled in once at its start.
#define VELUMO_CONTEXT_SEAM(field)                                                                 \
    {                                                                                              \
        QStringLiteral("ProgramEditorContext::" #field), [] { return bool(context().field); }      \
    }
const SeamDeclaration contextSeams[]
        = {VELUMO_CONTEXT_SEAM(plcCount),      VELUMO_CONTEXT_SEAM(projectTitle),
           VELUMO_CONTEXT_SEAM(ownerNodeText), VELUMO_CONTEXT_SEAM(renameNode),
           VELUMO_CONTEXT_SEAM(unitRows),      VELUMO_CONTEXT_SEAM(programSlots),
           VELUMO_CONTEXT_SEAM(programFile),   VELUMO_CONTEXT_SEAM(unitModel)};
#undef VELUMO_CONTEXT_SEAM

// What a program in an editor window asks of the program around it.
class EditorProgramHost : public ProgramHost
{
public:
    explicit EditorProgramHost(QWidget *window)
        : m_window(window)
    {}
    QString selectedUnitModel() const override { return Trnx::values().currentUnitModel; }
    int PLCCount() const override { return context().plcCount ? context().plcCount() : 0; }
    QString ProjTitle() const override
    {
        return context().projectTitle ? context().projectTitle() : QString();
    }
    int NoOfMCs() const override { return context().unitRows ? context().unitRows() : 0; }
    int NoOfProgs() const override { return context().programSlots ? context().programSlots() : 0; }
    QString ProgramFile(int unit, int slot) const override
    {
        return context().programFile ? context().programFile(unit, slot) : QString();
    }
    QString MCType(int unit) const override
    {
        return context().unitModel ? context().unitModel(unit) : QString();
    }
    QString ownerNodeText(const clsGCodeProgram &program) const override
    {
        return context().ownerNodeText ? context().ownerNodeText(program.GCodeNodeKey) : QString();
    }
    // The caption follows the program's owner (a unit or a job) after a move or a compile; a
    // program with no owner node keeps its caption.
    void resetCaptions(clsGCodeProgram &program) override
    {
        auto *editor = qobject_cast<frmGCodeProgram *>(m_window);
        const QString owner = ownerNodeText(program);
        if (!editor || owner.isEmpty())
            return;
        editor->DefaultName(program.GCodeNodeName, owner);
    }
    void programRenamed(clsGCodeProgram &program) override
    {
        if (context().renameNode)
            context().renameNode(program.GCodeNodeKey, program.sTitle);
    }
    QString chooseModel(const QString &programType, const QStringList &models) override
    {
        // Without an editor the question belongs to the window the user is working in.
        frmMCTypeCheck check(programType, models,
                             m_window ? m_window : QApplication::activeWindow());
        check.exec();
        return check.chosen();
    }

private:
    QWidget *m_window;
};

// A program entry without a document of its own: the editor works on a document made from
// the entry's text and gives the text back when it closes.
std::shared_ptr<clsGCodeProgram> documentFrom(const IGCodeProgram &item)
{
    auto document = std::make_shared<clsGCodeProgram>();
    document->sTitle = item.sTitle();
    if (!item.sMCType().isEmpty())
        document->sMCType = item.sMCType();
    const QStringList lines = item.sCode().split(QChar(0));
    document->sGCodeTextLine
            = lines.size() > 1 ? lines.mid(0, lines.size() - 1) : QStringList{QString()};
    document->GCodeNodeKey = item.GCodeNodeKey;
    document->GCodeNodeName = item.GCodeNodeName;
    document->sMyParentsNodeKey = item.sMyParentsNodeKey;
    return document;
}

frmGCodeProgram *openWindowOf(QMdiArea &area, const IGCodeProgram *item)
{
    for (QMdiSubWindow *sub : area.subWindowList()) {
        auto *editor = qobject_cast<frmGCodeProgram *>(sub->widget());
        if (editor && item && editor->gcpData() == item)
            return editor;
    }
    return nullptr;
}

frmGCodeProgram *newEditor(const std::shared_ptr<clsGCodeProgram> &document,
                           std::shared_ptr<IGCodeProgram> item)
{
    auto *editor = new frmGCodeProgram(document, std::move(item));
    if (!document->host()) {
        auto host = std::make_shared<EditorProgramHost>(editor);
        document->setHost(host.get());
        // The program forgets the host with the window that provided it.
        QObject::connect(editor, &QObject::destroyed, [document, host] {
            if (document->host() == host.get())
                document->setHost(nullptr);
        });
    }
    return editor;
}

void showInArea(QMdiArea &area, frmGCodeProgram *editor, const QString &caption)
{
    editor->setCaption(caption);
    QMdiSubWindow *sub = area.addSubWindow(editor);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    editor->show();
    editor->activate();
}

// The editors through which a program opens a window on itself: children of the window area,
// top-level windows without one.
class AreaProgramEditors final : public QObject, public ProgramEditors
{
public:
    AreaProgramEditors(QMdiArea *area, QObject *owner)
        : QObject(owner)
        , m_area(area)
    {
        setProgramEditors(this);
    }
    ~AreaProgramEditors() override
    {
        if (programEditors() == this)
            setProgramEditors(nullptr);
    }
    bool openEditor(std::shared_ptr<clsGCodeProgram> program, const QString &caption) override
    {
        if (!program)
            return false;
        frmGCodeProgram *editor = newEditor(program, nullptr);
        editor->DefaultName(caption, QString());
        if (m_area) {
            showInArea(*m_area, editor, caption);
            return true;
        }
        editor->setAttribute(Qt::WA_DeleteOnClose);
        editor->show();
        editor->activate();
        return true;
    }

private:
    QPointer<QMdiArea> m_area;
};

} // namespace

void installProgramEditors(QMdiArea *area, QObject *owner)
{
    new AreaProgramEditors(area, owner);
}

void setProgramEditorContext(ProgramEditorContext shared)
{
    const bool connected = static_cast<bool>(shared.plcCount);
    context() = std::move(shared);
    // A program exported without an editor asks the project the same as one in an editor, for
    // as long as the project's context is there.
    static EditorProgramHost windowless(nullptr);
    setWindowlessProgramHost(connected ? &windowless : nullptr);
}

frmGCodeProgram *showProgramEditor(QMdiArea &area, std::shared_ptr<clsGCodeProgram> document,
                                   std::shared_ptr<IGCodeProgram> item, const QString &caption)
{
    frmGCodeProgram *editor = newEditor(document, std::move(item));
    document->LoadProg(0);
    showInArea(area, editor, caption);
    return editor;
}

int openProgramNode(QMdiArea &area, const std::shared_ptr<IGCodeProgram> &program,
                    const QString &caption)
{
    if (!program)
        return 0;
    if (frmGCodeProgram *open = openWindowOf(area, program.get())) {
        open->activate();
        return open->handle();
    }
    std::shared_ptr<clsGCodeProgram> document;
    if (const auto *holder = dynamic_cast<const ProgramDocumentHolder *>(program.get()))
        document = holder->programDocument();
    // An entry that holds its program is edited in place, so a project save takes what the
    // open editor shows; the window keeps the entry alive while it shows its program.
    if (!document && program->document())
        document = std::shared_ptr<clsGCodeProgram>(program, program->document());
    const bool ownDocument = !document;
    if (ownDocument)
        document = documentFrom(*program);
    frmGCodeProgram *editor = showProgramEditor(area, document, program, caption);
    if (ownDocument) {
        // The entry takes the text back in its own form: lines ended by NUL.
        std::weak_ptr<IGCodeProgram> entry = program;
        QObject::connect(editor, &frmGCodeProgram::unloaded, [entry, document] {
            if (const std::shared_ptr<IGCodeProgram> item = entry.lock()) {
                QString code;
                for (const QString &line : std::as_const(document->sGCodeTextLine))
                    code += QString(line).remove(QStringLiteral("\r\n")) + QChar(0);
                item->setSCode(code);
            }
        });
    }
    return editor->handle();
}

frmGCodeProgram *openProgramFile(QMdiArea &area, const QString &path, bool olderFormat)
{
    auto document = std::make_shared<clsGCodeProgram>();
    if (olderFormat) {
        // What could be read is shown, as the reader has said what went wrong.
        frmGCodeProgram *editor = newEditor(document, nullptr);
        document->LoadFileV1(path);
        showInArea(area, editor, document->sTitle);
        return editor;
    }
    // A file that cannot be read opens no window.
    if (!document->LoadFile(path))
        return nullptr;
    return showProgramEditor(area, document, nullptr, document->sTitle);
}

} // namespace velumo
