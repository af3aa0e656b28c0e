#pragma once

#include "framework/application.h"

#include <string>
#include <string_view>

// The application object. It holds the program's one language setting.
class App : public fw::Application {
public:
    App();

    // "ger" or "eng": chooses every language-dependent text. It reads "ger"
    // until the open event assigns the build's code.
    std::string Language = "ger";

protected:
    void Event_Open() override;
};

// The registered application object.
// The accessor carries the class's name on purpose; the type is then
// written "class App".
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
class App& App();
#pragma GCC diagnostic pop

// The language code of this build ("eng" or "ger"), set by main before
// start-up; the open event assigns it to App().Language.
void SetBuildLanguage(std::string_view code);
const std::string& BuildLanguage();
