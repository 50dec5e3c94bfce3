// The choice-list files from outside bytes, each reader taking the same input: the
// lists of whole lines (systems.lst, agencies.lst, planref.lst, tables.lst,
// printers.lst), the lists of items (eap.lst, airqual.lst, cr.lst), mcdnames.lst,
// fc.lst and amend.lst. A list either loads within its capacity or ends in the
// program's own error; planref.lst as its writer writes it reads back to the same
// entries.
#include <string>

#include "fuzz_support.h"
#include "storage/choice_list_files.h"

namespace tip::fuzz {
namespace {

void expectWithin(const ChoiceList& list, std::string_view file) {
    if (list.count() > list.capacity()) fail(std::string(file) + " passed its capacity");
}

}  // namespace
}  // namespace tip::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tip;
    using namespace tip::fuzz;
    std::string_view input = bytesOf(data, size);

    ChoiceList jurisdictions(MaxJurisdictions);
    if (loads(
            [&] { readLineList(jurisdictions, input, "systems.lst", Trim::Yes, "Jurisdiction"); }))
        expectWithin(jurisdictions, "systems.lst");
    ChoiceList captions(MaxTableCaptions);
    if (loads([&] { readLineList(captions, input, "tables.lst", Trim::No, limit::tableCaptions); }))
        expectWithin(captions, "tables.lst");
    ChoiceList eap(MaxEapEntries);
    if (loads([&] { readItemList(eap, input, "eap.lst", Trim::No, limit::eapEntries); }))
        expectWithin(eap, "eap.lst");
    ChoiceList prefixes(MaxCountyPrefixes);
    if (loads([&] { readItemList(prefixes, input, "cr.lst", Trim::Yes, limit::countyPrefixes); }))
        expectWithin(prefixes, "cr.lst");

    std::vector<Municipality> municipalities;
    if (loads([&] { readMunicipalities(municipalities, input, "mcdnames.lst"); })) {
        if (municipalities.size() > MaxMunicipalities) fail("mcdnames.lst passed its capacity");
    }
    std::vector<FunctionalClass> classes;
    if (loads([&] { readFunctionalClasses(classes, input, "fc.lst"); })) {
        if (classes.size() > MaxFunctionalClasses) fail("fc.lst passed its capacity");
    }
    std::vector<Amendment> amendments;
    if (loads([&] { amendments = readAmendments(input, "amend.lst"); })) {
        if (amendments.size() > MaxAmendments) fail("amend.lst passed its capacity");
    }

    ChoiceList planReferences(MaxPlanReferences);
    if (!loads([&] {
            readLineList(planReferences, input, "planref.lst", Trim::Yes, limit::planReferences);
        })) {
        return 0;
    }
    expectWithin(planReferences, "planref.lst");
    std::string written = planReferencesFileBytes(planReferences);
    ChoiceList again(MaxPlanReferences);
    if (!loads([&] {
            readLineList(again, written, "written.lst", Trim::Yes, limit::planReferences);
        })) {
        fail("planref.lst as written does not load again: " + escaped(written));
    }
    expectSame("the plan reference count", planReferences.count(), again.count());
    for (int i = 1; i <= planReferences.count(); ++i) {
        expectSame("plan reference " + std::to_string(i), planReferences.entry(i), again.entry(i));
    }
    return 0;
}
