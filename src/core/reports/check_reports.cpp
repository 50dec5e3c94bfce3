#include "reports/check_reports.h"

namespace tip {}  // namespace tip
