/*
 * Owns the bands and tools, finds them by case-folded name and turns calls into signals for the
 * views and the main window. Bands point to tools without owning them, so removing a tool follows
 * a fixed order: the bands drop it, the signal goes out while it still exists, then it is deleted.
 * The raise* calls ignore objects of another model and update the state before sending their
 * event. Layout text is written and parsed by MenuLayoutFile; this class picks the bar bands and
 * applies the entries.
 */
#include "platform/menubar/MenuBarModel.h"

#include "platform/TextFile.h"

#include <QFile>
#include <algorithm>

namespace velumo {

namespace {

// A layout file is a few lines per bar; anything much larger is not one.
constexpr qint64 kMaxLayoutFileSize = 256 * 1024;

// Pop-ups are left out of layout files, cannot be placed as floating and keep their visible flag
// when closed.
bool isBar(const MenuBand &band)
{
    return band.kind() != BandKind::Popup;
}

} // namespace

MenuBarModel::MenuBarModel(QObject *parent)
    : QObject(parent)
{}

MenuBarModel::~MenuBarModel() = default;

// Null is answered with false, but any other pointer is read through, so it must point to a living
// tool.
bool MenuBarModel::owns(const MenuTool *tool) const
{
    return tool && tool->m_model == this;
}

bool MenuBarModel::owns(const MenuBand *band) const
{
    return band && band->m_model == this;
}

bool MenuBarModel::letCopiesFollow(const MenuTool *tool)
{
    bool had = false;
    // followTool() stands before had on purpose: the other way round, || would skip the remaining
    // bands once one had answered true.
    for (const auto &each : m_bands)
        had = each->followTool(tool) || had;
    return had;
}

MenuBand *MenuBarModel::addBand(const QString &name, const QString &caption, BandKind kind)
{
    if (name.isEmpty())
        return nullptr;
    // The same object is reused, so pointers to it stay valid and no bandAdded is sent. Its
    // placement is not reset: a bar rebuilt this way stays where it was docked.
    if (MenuBand *existing = band(name)) {
        existing->removeAllTools();
        existing->setCaption(caption);
        existing->setKind(kind);
        existing->setVisible(true);
        return existing;
    }
    // The constructor is private with this class as a friend, so std::make_unique could not call
    // it.
    m_bands.push_back(std::unique_ptr<MenuBand>(new MenuBand(this, name, caption, kind)));
    MenuBand *made = m_bands.back().get();
    emit bandAdded(made);
    return made;
}

bool MenuBarModel::removeBand(int position)
{
    if (position < 0 || position >= bandCount())
        return false;
    // Handlers still get a living band here; the erase then deletes it. Its tools stay in the
    // collection, since the band only pointed to them.
    emit bandAboutToBeRemoved(m_bands[size_t(position)].get());
    m_bands.erase(m_bands.begin() + position);
    return true;
}

bool MenuBarModel::removeBand(const QString &name)
{
    return removeBand(indexOfBand(name));
}

MenuBand *MenuBarModel::bandAt(int position) const
{
    if (position < 0 || position >= bandCount())
        return nullptr;
    return m_bands[size_t(position)].get();
}

int MenuBarModel::indexOfBand(const QString &name) const
{
    const QString wanted = key(name);
    for (int i = 0; i < bandCount(); ++i) {
        if (key(m_bands[size_t(i)]->name()) == wanted)
            return i;
    }
    return -1;
}

MenuBand *MenuBarModel::band(const QString &name) const
{
    return bandAt(indexOfBand(name));
}

MenuTool *MenuBarModel::addTool(int id, const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    if (MenuTool *existing = tool(name)) {
        // Bands that list the tool keep a valid pointer, because the object is reset in place and
        // not replaced.
        existing->reset(id);
        return existing;
    }
    m_tools.push_back(std::unique_ptr<MenuTool>(new MenuTool(this, id, name)));
    MenuTool *made = m_tools.back().get();
    // The hash is an index over m_tools and must change with it. It is filled before the signal,
    // so a handler can already find the tool by name.
    m_toolsByName.insert(key(name), made);
    emit toolAdded(made);
    return made;
}

MenuTool *MenuBarModel::tool(const QString &name) const
{
    return m_toolsByName.value(key(name));
}

MenuTool *MenuBarModel::tool(const QString &bandName, const QString &toolName) const
{
    const MenuBand *holder = band(bandName);
    return holder ? holder->tool(toolName) : nullptr;
}

std::vector<MenuTool *> MenuBarModel::tools() const
{
    std::vector<MenuTool *> all;
    all.reserve(m_tools.size());
    for (const auto &each : m_tools)
        all.push_back(each.get());
    return all;
}

bool MenuBarModel::removeTool(const QString &name)
{
    MenuTool *doomed = tool(name);
    if (!doomed)
        return false;
    // Comes first, so when the signal goes out no band lists the tool any more, though it can
    // still be looked up by name.
    for (const auto &each : m_bands)
        each->forget(doomed);
    emit toolAboutToBeRemoved(doomed);
    m_toolsByName.remove(key(name));
    m_tools.erase(std::find_if(m_tools.begin(), m_tools.end(),
                               [doomed](const auto &each) { return each.get() == doomed; }));
    return true;
}

void MenuBarModel::setDisplayToolTips(bool display)
{
    if (m_displayToolTips == display)
        return;
    m_displayToolTips = display;
    emit displayToolTipsChanged(display);
}

bool MenuBarModel::PopupMenu(const QString &bandName, int x, int y)
{
    MenuBand *shown = band(bandName);
    if (!shown)
        return false;
    emit popupRequested(shown, QPoint(x, y));
    return true;
}

void MenuBarModel::RecalcLayout()
{
    emit layoutRecalcRequested();
}

bool MenuBarModel::processShortcut(const QKeySequence &keys)
{
    if (keys.isEmpty())
        return false;
    // Tools are tried in the order they were created, and a disabled or hidden one leaves the keys
    // to the next with the same shortcut. The tool's own visibility counts, not that of a band's
    // copy. Returning right after the signal matters, as a handler may add or remove tools and so
    // invalidate the loop's iterators.
    for (const auto &each : m_tools) {
        if (each->shortcut() == keys && each->enabled() && each->visible()) {
            emit toolClick(each.get());
            return true;
        }
    }
    return false;
}

QByteArray MenuBarModel::layoutText()
{
    emit layoutAboutToBeSaved();
    std::vector<MenuLayoutEntry> entries;
    for (const auto &each : m_bands) {
        if (isBar(*each))
            entries.push_back({each->name(), each->visible(), each->placement()});
    }
    return MenuLayoutFile::write(entries);
}

MenuLayoutResult MenuBarModel::saveLayout(const QString &path)
{
    const QByteArray text = layoutText();
    if (!TextFile::saveBytes(path, text))
        return {MenuLayoutResult::Status::NotWritten};
    return {};
}

MenuLayoutResult MenuBarModel::applyLayoutText(const QByteArray &text)
{
    MenuLayoutResult result;
    // The whole text is parsed before any band is touched, so a damaged last line also keeps the
    // lines above it from being applied.
    const auto entries = MenuLayoutFile::read(text, &result);
    if (!entries)
        return result;
    for (const MenuLayoutEntry &entry : *entries) {
        MenuBand *target = band(entry.band);
        if (!target || !isBar(*target))
            continue;
        target->setPlacement(entry.placement);
        target->setVisible(entry.visible);
    }
    return result;
}

MenuLayoutResult MenuBarModel::loadLayout(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {MenuLayoutResult::Status::Missing};
    if (!file.open(QIODevice::ReadOnly))
        return {MenuLayoutResult::Status::Unreadable};
    // Checked before reading, so an oversized file is never loaded into memory: 262144 bytes still
    // pass, 262145 do not.
    if (file.size() > kMaxLayoutFileSize)
        return {MenuLayoutResult::Status::Damaged};
    const QByteArray text = file.readAll();
    // readAll() returns what it got even when reading fails, so without this check a cut-off text
    // could pass as a shorter layout.
    if (file.error() != QFileDevice::NoError)
        return {MenuLayoutResult::Status::Unreadable};
    return applyLayoutText(text);
}

void MenuBarModel::raiseToolClick(MenuTool *tool)
{
    if (owns(tool))
        emit toolClick(tool);
}

void MenuBarModel::raiseBandOpened(MenuBand *band)
{
    if (owns(band))
        emit bandOpened(band);
}

void MenuBarModel::raiseBandClosed(MenuBand *band)
{
    if (!owns(band))
        return;
    // For a bar the views get bandChanged first, if it was visible, and then bandClosed.
    if (isBar(*band))
        band->setVisible(false);
    emit bandClosed(band);
}

bool MenuBarModel::placeFloating(MenuBand *band, const QRect &screenRect)
{
    if (!owns(band) || !isBar(*band))
        return false;
    // Row and index go back to 0, so the band does not remember the line it was docked in. An
    // unchanged rectangle sends no bandChanged when the band already floats there, but the move or
    // resize event still follows.
    band->setPlacement({DockArea::Floating, 0, 0, screenRect});
    return true;
}

void MenuBarModel::raiseBandMove(MenuBand *band, const QRect &screenRect)
{
    if (placeFloating(band, screenRect))
        emit bandMove(band);
}

void MenuBarModel::raiseBandResize(MenuBand *band, const QRect &screenRect)
{
    if (placeFloating(band, screenRect))
        emit bandResize(band);
}

void MenuBarModel::raiseComboDropDown(MenuTool *tool)
{
    if (owns(tool))
        emit comboDropDown(tool);
}

void MenuBarModel::raiseComboSelChange(MenuTool *tool, int index)
{
    if (!owns(tool))
        return;
    // The signal carries no index, so the choice has to be in the tool before handlers run.
    tool->setListIndex(index);
    emit comboSelChange(tool);
}

} // namespace velumo
