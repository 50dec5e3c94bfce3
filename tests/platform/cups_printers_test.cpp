// The printers without the spooler's library: the program still runs, lists no
// printer and refuses a job with the reason. (The spooler itself is exercised by the
// raw-queue test of tip-batch.)
#include "platform/cups_printers.h"

#include <gtest/gtest.h>

namespace tip {
namespace {

TEST(CupsPrinters, WithoutTheSpoolersLibraryThereAreNoPrintersAndAJobIsRefused) {
    CupsPrinters printers("libtip-no-such-spooler.so.1");
    EXPECT_TRUE(printers.installedPrinters().empty());
    std::string reason = printers.sendRaw("Laser", "Project Listings",
                                          "\x1b"
                                          "E");
    EXPECT_EQ(reason.rfind("the print spooler's library libtip-no-such-spooler.so.1 could not "
                           "be loaded: ",
                           0),
              0u)
        << reason;
    // Asked again, it gives the same answer without trying to load it again.
    EXPECT_EQ(printers.sendRaw("Laser", "Project Listings", "x"), reason);
}

}  // namespace
}  // namespace tip
