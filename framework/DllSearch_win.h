#pragma once

// Loads DLLs from the system folder only: not from the executable's own
// folder (a download or the Startup folder, where anyone may have put a DLL
// of a system name) nor from the current folder. Called first at start-up.
void RestrictDllSearchToSystemFolder();
