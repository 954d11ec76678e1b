#pragma once

namespace orvane {

// Opens `url` in the user's browser; where no program is associated with it,
// in Internet Explorer.
void OpenHomePage(const char* url);

// Opens the product's home page, embedded scrambled in the executable.
void OpenEmbeddedHomePage();

}  // namespace orvane
