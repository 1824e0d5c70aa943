/*
 * Gives the single process-wide context, created on first use.
 */
#include "app_context.h"

namespace pno {

AppContext& AppContext::current() {
    static AppContext context;
    return context;
}

} // namespace pno
