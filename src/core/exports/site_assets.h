// The public site's own stylesheet and finder script, built into the program from
// src/core/exports/site/ so that a site needs nothing beside the program to be written.
#pragma once

#include <string_view>

namespace tip::site {

extern const std::string_view StyleSheet;    // assets/site.css
extern const std::string_view FinderScript;  // assets/finder.js

}  // namespace tip::site
