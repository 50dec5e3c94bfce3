// Readers of the choice-list files (systems.lst, agencies.lst, mcdnames.lst,
// fc.lst, planref.lst, eap.lst, airqual.lst, cr.lst, amend.lst) and of the two
// site lists tables.lst and printers.lst, and the writer of planref.lst. A list that
// would pass its capacity ends the load with the limit report; a line longer than
// MaxLineLength ends it with a message naming `path`, the file, and the line.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/choice_list.h"
#include "model/data_set.h"
#include "storage/file_access.h"

namespace tip {

enum class Trim { Yes, No };

// One entry per line, commas included. `limitWhat` names the list in the limit report.
void readLineList(ChoiceList& list, std::string_view bytes, std::string_view path, Trim trim,
                  std::string_view limitWhat);

// One entry per list item (a line holding a comma yields two entries).
void readItemList(ChoiceList& list, std::string_view bytes, std::string_view path, Trim trim,
                  std::string_view limitWhat);

// mcdnames.lst: the division number in columns 1-2, the name from column 3, trimmed.
void readMunicipalities(std::vector<Municipality>& list, std::string_view bytes,
                        std::string_view path);

// fc.lst: a code and a description a line.
void readFunctionalClasses(std::vector<FunctionalClass>& list, std::string_view bytes,
                           std::string_view path);

// amend.lst: a TIP number and an amendment text a line.
std::vector<Amendment> readAmendments(std::string_view bytes, std::string_view path);
// amend.lst in the data directory, read afresh by each caller; none when it is missing.
std::vector<Amendment> readAmendmentFile(const std::filesystem::path& dataDirectory);

// The limit-report texts of the lists that have no check of their own.
namespace limit {
extern const char* const functionalClasses;
extern const char* const planReferences;
extern const char* const eapEntries;
extern const char* const airQualityStatuses;
extern const char* const countyPrefixes;
extern const char* const amendments;
extern const char* const tableCaptions;
extern const char* const printerNames;
}  // namespace limit

// The bytes of planref.lst: entries 1 to count, one a line, each as it stands.
std::string planReferencesFileBytes(const ChoiceList& planReferences);
// Rewrites planref.lst with those bytes.
WriteStatus writePlanReferences(const DataSet& data, const std::filesystem::path& dataDirectory);

}  // namespace tip
