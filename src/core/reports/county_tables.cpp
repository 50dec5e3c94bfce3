#include "reports/county_tables.h"

namespace tip {}  // namespace tip
