#include "host_texts.h"

#include <gtest/gtest.h>

using namespace zorvane;

// The catalogues the build put into the program, not a fixture: a host wording reaches the user translated.
TEST(ProgramTexts, CarryTheHostsWordingsInEveryLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"de-DE", "Zorvane läuft bereits"},
        {"fr", "Zorvane est déjà ouvert"},
        {"es-MX", "Zorvane ya está abierto"},
        {"pt", "O Zorvane já está aberto"},
        {"en-GB", "Zorvane is already running"},
    };
    for (const auto& [tag, text] : cases) EXPECT_EQ(programTexts({tag}).text("Zorvane is already running"), text) << tag;
}
