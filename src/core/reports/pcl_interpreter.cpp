/*
 * Gives an empty PrintedDocument for every stream, without reading it.
 */
#include "reports/page_model.h"

namespace tip {

PrintedDocument interpretPrintStream(std::string_view) {
    return {};
}

}  // namespace tip
