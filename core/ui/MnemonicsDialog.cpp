#include "core/ui/MnemonicsDialog.h"

namespace velumo::MnemonicsDialog {

namespace {
Factory &factory()
{
    static Factory registered;
    return registered;
}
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
