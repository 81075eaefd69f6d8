#include "result.h"

#include <gtest/gtest.h>

using namespace zorvane;

TEST(PageMessages, FillInEnglishOnceFromTheLeft) {
    const std::pair<PageMessage, const char*> cases[] = {
        {{"the disk is full"}, "the disk is full"},
        {{"less than {megabytes} MB", {{"megabytes", 12}}}, "less than 12 MB"},
        {{"{name} in {folder}", {{"name", "r.json"}, {"folder", "/tmp/{name}"}}}, "r.json in /tmp/{name}"},
        {{"{name} and {name}", {{"name", "a"}}}, "a and a"},
        {{"{unknown} stays, {open", {{"name", "a"}}}, "{unknown} stays, {open"},
    };
    for (const auto& [shown, english] : cases) EXPECT_EQ(shown.filled(), english) << shown.id;
}

TEST(PageMessages, AnErrorHandsThePageItsWordsOrElseItsText) {
    const Error shown = shownError({"cannot create the folder {folder}: {detail}", {{"folder", "/x"}, {"detail", "No space"}}});
    EXPECT_EQ(shown.message, "cannot create the folder /x: No space");
    EXPECT_EQ(pageReason(shown), (nlohmann::json{{"id", "cannot create the folder {folder}: {detail}"},
                                                  {"params", {{"folder", "/x"}, {"detail", "No space"}}}}));
    EXPECT_EQ(pageReason(Error{"Operation not permitted"}), "Operation not permitted");
}
