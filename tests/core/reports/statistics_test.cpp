#include <gtest/gtest.h>

#include "reports/statistics.h"
