#pragma once

#include <string_view>

// Start-up steps of the program, in the order the platform layer calls them.
void _EarlyStartup();       // file types, application object
void _NewAppInstance();
void _MakeDefaultView();    // the main window

// The whole program in the build's language ("eng" or "ger"); returns the
// exit status.
int RunKlangpresse(int argc, char** argv, std::string_view buildLanguage);

// Start-up without the event loop, for a host that runs its own (tests,
// benchmarks). Returns false when a step failed; the failure is reported.
bool StartKlangpresse(std::string_view buildLanguage);

// Releases the window, the application object and the menu bar.
void ShutDown();
