#include "core/ProgramValues.h"

#include "platform/Seams.h"
#include "platform/StringTable.h"

namespace Trnx {

namespace {

// Raised by the main window once its command line is processed: until then a damaged or older
// document file is read without a word to the user.
const velumo::SeamDeclaration readerMessagesSeam(QStringLiteral("ProgramValues::bShowMessages"),
                                                 [] { return values().bShowMessages; });

} // namespace

ProgramValues &values()
{
    static ProgramValues instance;
    return instance;
}

int nLanguageOffset()
{
    return velumo::languageOffset();
}

void setLanguageOffset(int offset)
{
    velumo::setLanguageOffset(offset);
}

} // namespace Trnx
