// Subset files (*.sub) from outside bytes. The values read select projects of the
// small demo data set; the subset file written for those members reads back to
// exactly the same members, and its values are their TIP numbers in project index
// order.
#include <string>

#include "fuzz_support.h"
#include "storage/subset_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tip;
    using namespace tip::fuzz;
    std::string_view input = bytesOf(data, size);
    const DataSet& demo = smallDemoDataSet();

    std::vector<std::string> values;
    if (!loads([&] { values = readSubsetValues(input, "fuzz.sub"); })) return 0;
    std::vector<std::string> members = subsetMembers(demo, values);
    if (members.size() > values.size()) fail("a subset has more members than values");

    std::string written = subsetFileBytes(members);
    std::vector<std::string> valuesAgain;
    if (!loads([&] { valuesAgain = readSubsetValues(written, "written.sub"); }))
        fail("the subset file as written does not load again: " + escaped(written));
    expectSame("the number of values", static_cast<long long>(members.size()),
               static_cast<long long>(valuesAgain.size()));
    for (std::size_t i = 0; i < members.size(); ++i)
        expectSame("value " + std::to_string(i + 1), members[i], valuesAgain[i]);
    std::vector<std::string> membersAgain = subsetMembers(demo, valuesAgain);
    expectSame("the number of members", static_cast<long long>(members.size()),
               static_cast<long long>(membersAgain.size()));
    for (std::size_t i = 0; i < members.size(); ++i)
        expectSame("member " + std::to_string(i + 1), members[i], membersAgain[i]);
    return 0;
}
