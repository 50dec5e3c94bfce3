#include <gtest/gtest.h>

#include "reports/fund_source_tables.h"
