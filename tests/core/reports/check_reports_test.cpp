#include <gtest/gtest.h>

#include "reports/check_reports.h"
