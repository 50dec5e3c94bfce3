#include <gtest/gtest.h>

#include "reports/county_tables.h"
