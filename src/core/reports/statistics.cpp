#include "reports/statistics.h"

namespace tip {}  // namespace tip
