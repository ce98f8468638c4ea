/*
 * Keeps one replaceable factory and builds a modal editor with it on demand; without a factory,
 * showModal does nothing.
 */
#include "core/ui/MnemonicsDialog.h"

#include "platform/Seams.h"

namespace velumo::MnemonicsDialog {

namespace {
Factory &factory()
{
    // Constructed on first use, so a registration during static initialisation works in any order.
    static Factory registered;
    return registered;
}
// The program's start, over the current unit's database.
const SeamDeclaration mnemonicsSeam(QStringLiteral("MnemonicsDialog::factory"),
                                    [] { return bool(factory()); });
} // namespace

void setFactory(Factory f)
{
    factory() = std::move(f);
}

bool available()
{
    return bool(factory());
}

void showModal(QWidget *owner)
{
    if (!factory())
        return;
    std::unique_ptr<QDialog> editor = factory()(owner);
    if (editor)
        editor->exec();
}

} // namespace velumo::MnemonicsDialog
