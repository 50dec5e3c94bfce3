#include "reports/fund_source_tables.h"

namespace tip {}  // namespace tip
