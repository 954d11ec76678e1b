/*
 * Hands an address to the shell, and tries Internet Explorer only when the result means that
 * nothing opens it; the embedded address is unscrambled first and goes the same way.
 */
#include "dialog/HomePage_win.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>

#include "dialog/HomePageAddress.h"
#include "dialog/ScrambledText.h"
#include "framework/Shell_win.h"

namespace orvane {
namespace {

// ShellExecute's results that mean "nothing opens this URL here".
bool NoProgramOpens(INT_PTR result) {
    switch (result) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case SE_ERR_ACCESSDENIED:
    case ERROR_BAD_FORMAT:
    case SE_ERR_ASSOCINCOMPLETE:
    case SE_ERR_NOASSOC:
        return true;
    // Success (above 32) and other failures, such as 0 for lack of memory, end here and get no
    // second try.
    default:
        return false;
    }
}

}  // namespace

void OpenHomePage(const char* url) {
    const INT_PTR result = reinterpret_cast<INT_PTR>(ShellOpen(url, nullptr));
    if (!NoProgramOpens(result)) return;

    char programFiles[MAX_PATH] = {};
    if (!SpecialFolderPath(CSIDL_PROGRAM_FILES, programFiles)) return;
    char browser[MAX_PATH] = {};
    const int length = std::snprintf(browser, sizeof browser, "%s\\Internet Explorer\\iexplore.exe",
                                     programFiles);
    // The length is what the whole path needs: 260 or more means it was cut short, and is not run.
    if (length < 0 || length >= static_cast<int>(sizeof browser)) return;
    ShellOpen(browser, url);
}

void OpenEmbeddedHomePage() {
    // Must be the key that HomePageAddress was scrambled with.
    const std::optional<std::string> url = UnscrambleText(HomePageAddress.View(), scrambler::StartKey);
    if (url) OpenHomePage(url->c_str());
}

}  // namespace orvane
