/*
 * Holds the one shared ProjectFlags object, built on first call.
 */
#include "core/ProjectFlags.h"

namespace Trnx {

ProjectFlags &projectFlags()
{
    static ProjectFlags instance;
    return instance;
}

} // namespace Trnx
